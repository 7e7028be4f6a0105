/*
 * Makes hexadecimal digests with OpenSSL and random values from the system's entropy source, and
 * throws when either fails, so that a caller never goes on with a half-made value.
 */
#include "server/core/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {

std::string hexDigest(const EVP_MD* algorithm, std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, algorithm, nullptr) != 1) {
        throw std::runtime_error("OpenSSL cannot make a digest");
    }
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string hex;
    // The high half of each byte comes first: 0x4F is 79, so 79 / 16 = 4 and 79 % 16 = 15 give
    // "4f".
    for (unsigned i = 0; i < size; ++i) hex += {Digits[digest[i] / 16], Digits[digest[i] % 16]};
    return hex;
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
    return hexDigest(EVP_md5(), bytes);
}

std::string sha256Hex(std::string_view bytes) {
    return hexDigest(EVP_sha256(), bytes);
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // `CRYPTO_memcmp` reads the same number of bytes from both, so the sizes must be found equal
    // first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::uint32_t secureNumber() {
    std::uint32_t number = 0;
    if (getentropy(&number, sizeof number) != 0) throw std::runtime_error("the system gives no random bytes");
    return number;
}

// The alphabet must not be empty, since the remainder divides by its size.
std::string secureText(std::size_t length, std::string_view alphabet) {
    std::string text;
    while (text.size() < length) text += alphabet[secureNumber() % alphabet.size()];
    return text;
}

}  // namespace server
