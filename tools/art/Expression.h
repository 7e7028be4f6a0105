// The `{...}` expressions of the art sheets: variables, arithmetic, colour mixing and seeded chance.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace assets {

/// A small generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::string_view seed);
    double between(double low, double high);

private:
    uint64_t state_ = 0xCBF29CE484222325;
};

/// Named texts. A name that is not found here is looked up in the enclosing scope.
struct Scope {
    const Scope* outer = nullptr;
    std::map<std::string, std::string, std::less<>> variables;

    const std::string* find(std::string_view name) const;
};

/// Replaces every `{expression}` in `text` by its value. Throws at an unknown name or a malformed expression.
std::string substitute(std::string_view text, const Scope& scope, Random& random);

/// Throws unless all of `text` is a number.
double toNumber(std::string_view text);

/// The shortest text for `number`, rounded to a thousandth.
std::string toText(double number);

}  // namespace assets
