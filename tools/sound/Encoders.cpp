#include "tools/sound/Encoders.h"

#include <lame/lame.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace assets {
namespace {

using Lame = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

Lame openLame() {
    // LAME fills tables that all encoders share while it sets one up.
    static std::mutex setUp;
    const std::lock_guard lock(setUp);
    Lame lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("LAME does not start");
    lame_set_in_samplerate(lame.get(), SampleRate);
    lame_set_out_samplerate(lame.get(), SampleRate);
    lame_set_VBR(lame.get(), vbr_default);
    lame_set_VBR_q(lame.get(), 3);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("LAME refuses its settings");
    return lame;
}

}  // namespace

std::string encodeWav(const Stereo& sound) {
    constexpr std::uint32_t FrameBytes = 4;
    const auto dataBytes = static_cast<std::uint32_t>(sound[0].size()) * FrameBytes;
    std::string out;
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    };
    out += "RIFF";
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);  // The size of this chunk.
    put(1, 2);   // PCM.
    put(2, 2);   // Channels.
    put(SampleRate, 4);
    put(SampleRate * FrameBytes, 4);
    put(FrameBytes, 2);
    put(16, 2);  // Bits to a sample.
    out += "data";
    put(dataBytes, 4);
    for (std::size_t i = 0; i < sound[0].size(); ++i) {
        for (const Samples& channel : sound) put(static_cast<std::uint32_t>(std::lround(channel[i] * 32767)), 2);
    }
    return out;
}

std::string encodeMp3(const Stereo& sound) {
    const Lame lame = openLame();
    const auto frames = static_cast<int>(sound[0].size());
    // The worst case that lame.h gives, for the sound and again for the flush.
    const int capacity = frames + frames / 4 + 2 * 7200;
    std::vector<unsigned char> out(static_cast<std::size_t>(capacity));
    const int body =
        lame_encode_buffer_ieee_float(lame.get(), sound[0].data(), sound[1].data(), frames, out.data(), capacity);
    const int rest = body < 0 ? body : lame_encode_flush(lame.get(), out.data() + body, capacity - body);
    if (rest < 0) throw std::runtime_error("LAME fails with code " + std::to_string(rest));
    // The first frame was left blank for this.
    lame_get_lametag_frame(lame.get(), out.data(), out.size());
    return {out.begin(), out.begin() + body + rest};
}

}  // namespace assets
