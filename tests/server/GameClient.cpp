/*
 * Builds the form bodies the game sends, signs them with MD5, posts them over loopback HTTP and
 * reads the JSON that comes back. Pairs go through withSignature and joined into postTo, and the
 * returned text becomes a Reply. A failed exchange gives empty text, which parses to a null
 * document, so each lookup in that Reply then fails the test.
 */
#include "tests/server/GameClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <rapidjson/pointer.h>

#include <array>
#include <cstdio>

namespace server::test {
namespace {

std::string hexOf(unsigned char byte) {
    std::array<char, 3> digits{};
    std::snprintf(digits.data(), digits.size(), "%02x", byte);
    return digits.data();
}

// The caller picks the type by passing a check such as IsInt. ADD_FAILURE does not stop the test,
// so the readers below go on with 0 or an empty string.
const rapidjson::Value* find(const rapidjson::Value& root, const std::string& pointer,
                             bool (rapidjson::Value::*hasType)() const) {
    const rapidjson::Value* value = rapidjson::Pointer(pointer.c_str()).Get(root);
    if (value && (value->*hasType)()) return value;
    ADD_FAILURE() << "the reply has no " << pointer << " of that type";
    return nullptr;
}

}  // namespace

Reply::Reply(const std::string& body) {
    // Text that is not valid UTF-8 counts as a parse error too and leaves the document null.
    document_.Parse<rapidjson::kParseValidateEncodingFlag>(body.c_str());
}

bool Reply::succeeded() const {
    const auto* status = find(document_, "/status", &rapidjson::Value::IsInt);
    return status && status->GetInt() == 1000;
}

bool Reply::refused() const {
    // 0xE4 is the first UTF-8 byte of U+4E00, where the common Chinese characters begin. The cast
    // matters where char is signed, and an empty message yields the terminating zero, which is not
    // a refusal.
    return !succeeded() && static_cast<unsigned char>(message()[0]) >= 0xE4;
}

std::string Reply::message() const {
    const auto* value = find(document_, "/statusMessage", &rapidjson::Value::IsString);
    return value ? value->GetString() : "";
}

int Reply::integer(const std::string& pointer) const {
    const auto* value = find(document_, "/data" + pointer, &rapidjson::Value::IsInt);
    return value ? value->GetInt() : 0;
}

std::string Reply::text(const std::string& pointer) const {
    const auto* value = find(document_, "/data" + pointer, &rapidjson::Value::IsString);
    return value ? value->GetString() : "";
}

int Reply::size(const std::string& pointer) const {
    const auto* value = find(document_, "/data" + pointer, &rapidjson::Value::IsArray);
    return value ? static_cast<int>(value->Size()) : 0;
}

std::string joined(const Pairs& values) {
    std::string text;
    for (const auto& [name, value] : values) text += (text.empty() ? "" : "&") + name + "=" + value;
    return text;
}

Pairs withSignature(Pairs values, const std::string& salt) {
    const std::string createTime = "-1456";
    std::string signedText;
    // Only values are signed, each followed by the salt, so their order counts: "5" and "AA" with
    // salt "s" sign "5sAAs-1456".
    for (const auto& pair : values) signedText += pair.second + salt;
    signedText += createTime;

    std::array<unsigned char, 16> digest{};
    EVP_Digest(signedText.data(), signedText.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    std::string sign;
    for (const unsigned char byte : digest) sign += hexOf(byte);
    values.insert(values.end(), {{"createTime", createTime}, {"sign", sign}});
    return values;
}

std::string percentEncoded(const std::string& text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        if (byte == ' ') {
            encoded += '+';
        } else {
            // Letters and digits are escaped as well: "a b" becomes "%61+%62".
            encoded += '%';
            encoded += hexOf(byte);
        }
    }
    return encoded;
}

std::string postTo(int port, const std::string& action, const std::string& body, const std::string& query) {
    httplib::Client client("127.0.0.1", port);
    // Sends the path and query as the test wrote them, escapes included.
    client.set_url_encode(false);
    client.set_read_timeout(60);
    client.set_write_timeout(60);
    const auto result = client.Post("/zv/ajax/" + action + ".ajax" + query, body, "application/x-www-form-urlencoded");
    return result && result->status == 200 ? result->body : "";
}

}  // namespace server::test
