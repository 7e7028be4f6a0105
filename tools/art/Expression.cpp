/*
 * Turns texts with `{...}` parts into plain text. `substitute` cuts out each part and gives it to
 * a fresh `Evaluator`, whose methods call one another from the loosest operator down to single
 * terms and eat the expression from the front. Values are numbers or texts, and change form when
 * an operator or function needs the other one. Names are resolved outwards through the `Scope`
 * chain. The parts of a text share one `Random`, so the order of evaluation decides which draw
 * each `rand` gets.
 */
#include "tools/art/Expression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <variant>
#include <vector>

namespace assets {
namespace {

using Value = std::variant<double, std::string>;

// Variables hold text, which is parsed when a number is asked for. A colour can thus pass through
// an expression, and throws once arithmetic touches it.
double numberOf(const Value& value) {
    return value.index() == 0 ? std::get<double>(value) : toNumber(std::get<std::string>(value));
}

std::string textOf(const Value& value) {
    return value.index() == 0 ? toText(std::get<double>(value)) : std::get<std::string>(value);
}

// Moves each channel by `share` of the way, with shares outside 0 to 1 clamped. #000000 and
// #FFFFFF at 0.5 give 127.5 per channel, which rounds to 128, thus #808080.
std::string mixColors(const std::string& from, const std::string& to, double share) {
    const auto channel = [](const std::string& color, size_t index) {
        if (color.size() != 7 || color[0] != '#') throw std::runtime_error("\"" + color + "\" is no #RRGGBB colour");
        return std::stoi(color.substr(1 + 2 * index, 2), nullptr, 16);
    };
    const auto mixed = [&](size_t index) {
        return static_cast<unsigned>(
            std::lround(std::lerp(channel(from, index), channel(to, index), std::clamp(share, 0.0, 1.0))));
    };
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", mixed(0), mixed(1), mixed(2));
    return text.data();
}

/// Evaluates one expression by recursive descent.
class Evaluator {
public:
    Evaluator(std::string_view text, const Scope& scope, Random& random)
        : rest_(text), scope_(scope), random_(random) {}

    Value evaluate() {
        Value value = comparison();
        if (peek() != '\0') throw std::runtime_error("unexpected \"" + std::string(rest_) + "\"");
        return value;
    }

private:
    // Skips plain spaces first; other white space stays and makes the expression fail. The zero
    // character stands for the end of the text.
    char peek() {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        return rest_.empty() ? '\0' : rest_.front();
    }

    bool take(char symbol) {
        if (peek() != symbol) return false;
        rest_.remove_prefix(1);
        return true;
    }

    void close() {
        if (!take(')')) throw std::runtime_error("\")\" is missing");
    }

    // Takes at most one comparison, so a second one needs parentheses or is left over for
    // `evaluate` to reject. Equality compares texts, so computed numbers are equal if they round
    // to the same thousandth: 0.1+0.2=0.3 yields 1.
    Value comparison() {
        Value left = sum();
        if (take('=')) return textOf(left) == textOf(sum()) ? 1.0 : 0.0;
        if (take('>')) return numberOf(left) > numberOf(sum()) ? 1.0 : 0.0;
        return left;
    }

    Value sum() {
        // Folds from the left, so 7-2-1 is 5-1 = 4.
        for (Value value = product();;) {
            if (take('+')) {
                value = numberOf(value) + numberOf(product());
            } else if (take('-')) {
                value = numberOf(value) - numberOf(product());
            } else {
                return value;
            }
        }
    }

    Value product() {
        for (Value value = term();;) {
            if (take('*')) {
                value = numberOf(value) * numberOf(term());
            } else if (take('/')) {
                value = numberOf(value) / numberOf(term());
            } else if (take('%')) {
                // The remainder takes the sign of the left side: -7 % 3 gives -1.
                value = std::fmod(numberOf(value), numberOf(term()));
            } else {
                return value;
            }
        }
    }

    Value term() {
        // Recursing into `term` binds the sign tighter than `*` and lets it follow another
        // operator: 2--3 gives 5.
        if (take('-')) return -numberOf(term());
        if (take('(')) {
            Value value = comparison();
            close();
            return value;
        }
        const auto inWord = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '#'; };
        const std::string_view word(rest_.begin(), std::find_if_not(rest_.begin(), rest_.end(), inWord));
        rest_.remove_prefix(word.size());
        if (word.starts_with('#')) return std::string(word);
        if (word.empty() || !std::isalpha(static_cast<unsigned char>(word.front()))) return toNumber(word);
        // The parenthesis alone tells a function from a variable, so a variable may be named `min`
        // as well.
        if (take('(')) return call(word, arguments());
        return variable(word);
    }

    const std::string& variable(std::string_view name) const {
        if (const std::string* value = scope_.find(name)) return *value;
        throw std::runtime_error("unknown name \"" + std::string(name) + "\"");
    }

    std::vector<Value> arguments() {
        // The first argument is required, so `f()` throws. Arguments are evaluated from left to
        // right, which fixes the order of their draws.
        std::vector<Value> values{comparison()};
        while (take(',')) values.push_back(comparison());
        close();
        return values;
    }

    Value call(std::string_view name, const std::vector<Value>& values) {
        constexpr double Degree = std::numbers::pi / 180;
        const auto is = [&](std::string_view function, size_t count) {
            return name == function && values.size() == count;
        };
        const auto number = [&](size_t index) { return numberOf(values[index]); };
        if (is("rand", 2)) return random_.between(number(0), number(1));
        if (is("sin", 1)) return std::sin(number(0) * Degree);
        if (is("cos", 1)) return std::cos(number(0) * Degree);
        if (is("abs", 1)) return std::abs(number(0));
        if (is("floor", 1)) return std::floor(number(0));
        if (is("min", 2)) return std::min(number(0), number(1));
        if (is("max", 2)) return std::max(number(0), number(1));
        // Both branches have been evaluated by now: a `rand` in the unused one has still drawn,
        // and an error there has already thrown.
        if (is("if", 3)) return values[number(0) != 0 ? 1 : 2];
        if (is("mix", 3)) return mixColors(textOf(values[0]), textOf(values[1]), number(2));
        // Works only where `air` and `haze` can be found in the scope; otherwise `variable`
        // throws.
        if (is("hazy", 1)) return mixColors(textOf(values[0]), variable("air"), toNumber(variable("haze")));
        if (is("light", 2)) return mixColors(textOf(values[0]), "#FFF8E6", number(1));
        if (is("dark", 2)) return mixColors(textOf(values[0]), "#140A06", number(1));
        throw std::runtime_error("no function \"" + std::string(name) + "\" takes these arguments");
    }

    std::string_view rest_;
    const Scope& scope_;
    Random& random_;
};

}  // namespace

// Multiplying after each character makes their order count. An empty seed keeps the initial state.
Random::Random(std::string_view seed) {
    for (const char c : seed) state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001B3;
}

// Each call advances the state once, even if `low` equals `high`, so an added or dropped draw
// changes all later ones of this generator.
double Random::between(double low, double high) {
    // SplitMix64.
    uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    // The upper 53 bits, as many as a double holds exactly, become a fraction from 0 to just below
    // 1.
    return low + (high - low) * static_cast<double>((bits ^ bits >> 31) >> 11) * 0x1p-53;
}

// An inner name hides an outer one. The result points into the map that holds it, and is null when
// no scope knows the name.
const std::string* Scope::find(std::string_view name) const {
    if (const auto found = variables.find(name); found != variables.end()) return &found->second;
    return outer ? outer->find(name) : nullptr;
}

std::string substitute(std::string_view text, const Scope& scope, Random& random) {
    std::string result;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) throw std::runtime_error("\"}\" is missing in " + std::string(text));
        const std::string_view expression = text.substr(open + 1, close - open - 1);
        result += text.substr(0, open);
        try {
            result += textOf(Evaluator(expression, scope, random).evaluate());
        } catch (const std::exception& error) {
            throw std::runtime_error("{" + std::string(expression) + "}: " + error.what());
        }
        // Goes on behind the brace, so an inserted value is not searched for braces again.
        text.remove_prefix(close + 1);
    }
    return result += text;
}

double toNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The check of `end` rejects trailing characters, as in "12px". `from_chars` also refuses an
    // empty text, leading spaces and a plus sign.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("\"" + std::string(text) + "\" is no number");
    }
    return number;
}

std::string toText(double number) {
    std::array<char, 32> text{};
    // Adding zero turns a negative zero into a plain one.
    const double rounded = std::round(number * 1000) / 1000 + 0.0;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), rounded).ptr};
}

}  // namespace assets
