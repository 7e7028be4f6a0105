// The digest under request signatures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The MD5 digest of RFC 1321, fed piece by piece.
class MD5 {
public:
    MD5() = default;
    /// The finished digest of a whole text.
    explicit MD5(std::string_view text);

    void update(std::string_view bytes);
    MD5& finalize();
    /// 32 lower-case hexadecimal digits; empty before finalize.
    std::string hexdigest() const;

private:
    static constexpr std::size_t BlockSize = 64;

    void transformBlock();

    std::array<std::uint32_t, 4> state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<std::uint8_t, BlockSize> block_{};
    std::uint64_t byteCount_ = 0;
    bool finalized_ = false;
};

std::string md5(std::string_view text);
