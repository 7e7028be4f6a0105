// The game's side of the protocol, written apart from the server's so that each checks the other.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

namespace server::test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr const char* Salt = "testsalty";

/// A server's answer. Members are reached by JSON pointers into "data", such as "/userJson/name"; a missing member or
/// one of another type fails the test.
class Reply {
public:
    explicit Reply(const std::string& body);

    bool succeeded() const;
    /// The envelope holds a status other than success, and a message in Chinese.
    bool refused() const;
    std::string message() const;

    int integer(const std::string& pointer) const;
    std::string text(const std::string& pointer) const;
    /// The length of an array.
    int size(const std::string& pointer) const;

private:
    rapidjson::Document document_;
};

/// "name=value&name=value".
std::string joined(const Pairs& values);

/// Adds createTime and a signature over all the values, in their order.
Pairs withSignature(Pairs values, const std::string& salt = Salt);

std::string percentEncoded(const std::string& text);

/// Posts a body to "/zv/ajax/<action>.ajax" and whatever `query` adds, the way the game does. The reply is empty when
/// the exchange fails.
std::string postTo(int port, const std::string& action, const std::string& body, const std::string& query = "");

}  // namespace server::test
