/*
 * Computes an MD5 digest from a stream of bytes. Bytes gather in a 64-byte block, and each full
 * block is mixed into four state words; finalize sends its padding down the same path, and
 * hexdigest then prints the words. Once finalized, the object ignores further bytes.
 */
#include "framework/MD5.h"

#include <bit>
#include <cmath>

#include "engine/base/Format.h"

namespace {

// Left rotations: a row for each round of 16 steps, a column for the step modulo 4.
constexpr int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

const std::array<std::uint32_t, 64>& sineTable() {
    static const auto sines = [] {
        std::array<std::uint32_t, 64> values{};
        for (std::size_t step = 0; step < values.size(); ++step) {
            // The whole part of 2^32 * |sin(step + 1)|, in radians: step 0 gives 0xd76aa478. The
            // sine of a whole number never reaches 1, so the product fits 32 bits.
            values[step] = static_cast<std::uint32_t>(std::abs(std::sin(static_cast<double>(step + 1))) * 0x1p32);
        }
        return values;
    }();
    return sines;
}

}  // namespace

MD5::MD5(std::string_view text) {
    update(text);
    finalize();
}

void MD5::update(std::string_view bytes) {
    if (finalized_) return;
    for (const char byte : bytes) {
        block_[byteCount_++ % BlockSize] = static_cast<std::uint8_t>(byte);
        if (byteCount_ % BlockSize == 0) transformBlock();
    }
}

MD5& MD5::finalize() {
    constexpr std::size_t LengthSize = 8;
    // Taken before the padding passes through update, which would count those bytes too.
    const std::uint64_t bitCount = byteCount_ * 8;
    // One 0x80 byte, then zeros until 8 bytes are left in a block. A 3-byte text gets 52 zeros and
    // fills one block; a 56-byte text gets 63 and runs into a second.
    std::string padding = "\x80";
    while ((byteCount_ + padding.size() + LengthSize) % BlockSize != 0) padding += '\0';
    for (std::size_t byte = 0; byte < LengthSize; ++byte) padding += static_cast<char>(bitCount >> (8 * byte));
    update(padding);
    finalized_ = true;
    return *this;
}

std::string MD5::hexdigest() const {
    std::string digits;
    if (!finalized_) return digits;
    for (const std::uint32_t word : state_) {
        // Low byte first, so a word 0x67452301 prints as 01234567.
        for (int byte = 0; byte < 4; ++byte) digits += engine::format("%02x", (word >> (8 * byte)) & 0xFF);
    }
    return digits;
}

void MD5::transformBlock() {
    std::array<std::uint32_t, 16> words{};
    for (std::size_t byte = 0; byte < BlockSize; ++byte) {
        // Bytes 1, 2, 3, 4 become the word 0x04030201, whatever the byte order of the machine.
        words[byte / 4] |= std::uint32_t{block_[byte]} << (8 * (byte % 4));
    }

    auto [a, b, c, d] = state_;
    for (std::size_t step = 0; step < 64; ++step) {
        const std::size_t round = step / 16;
        std::uint32_t mixed = a + sineTable()[step];
        switch (round) {
            case 0: mixed += ((b & c) | (~b & d)) + words[step]; break;
            case 1: mixed += ((d & b) | (~d & c)) + words[(5 * step + 1) % 16]; break;
            case 2: mixed += (b ^ c ^ d) + words[(3 * step + 5) % 16]; break;
            default: mixed += (c ^ (b | ~d)) + words[(7 * step) % 16]; break;
        }
        a = d;
        d = c;
        c = b;
        // `b` still holds its old value here, which `c` has just taken over, so the rotated sum is
        // added to it.
        b += std::rotl(mixed, Shifts[round][step % 4]);
    }
    state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}

std::string md5(std::string_view text) {
    return MD5(text).hexdigest();
}
