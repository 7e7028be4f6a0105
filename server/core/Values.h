// Reading the values of a request.
#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// Ends a request, undoes its changes, and shows the player this message.
class Refusal : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The game's numbers are 32 bits wide.
constexpr int MaxInt = std::numeric_limits<int>::max();

/// A view of "name=value&name=value". Of two values with one name the first counts, for the signature as for the
/// handler. A getter throws a Refusal when its value is missing or malformed.
class Values {
public:
    explicit Values(std::string_view pairs) : pairs_(pairs) {}

    /// The value exactly as it was sent.
    std::string_view text(std::string_view name) const;
    int integer(std::string_view name, int least = -MaxInt - 1, int most = MaxInt) const;
    bool flag(std::string_view name) const { return integer(name, 0, 1) == 1; }
    /// Undoes the percent-encoding of the few values that have it.
    std::string decoded(std::string_view name) const;
    /// A text in URL-safe Base64 with its padding, left encoded.
    std::string_view base64(std::string_view name) const;

    /// As `integer`, but gives nothing in place of a refusal.
    std::optional<int> findInteger(std::string_view name, int least = -MaxInt - 1, int most = MaxInt) const;

    [[noreturn]] static void refuse(std::string_view name);

private:
    std::optional<std::string_view> find(std::string_view name) const;

    std::string_view pairs_;
};

}  // namespace server
