/*
 * Turns a WAV file into mono 16-bit samples at the rate asked for. readwav() loads the whole file,
 * walks its chunks to find the format and the samples, averages the channels of each frame and
 * then resamples.
 */
#include "wavfile.h"

#include <cstdint>
#include <fstream>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace brova {

namespace {
// Starts at the highest byte, as the file is little-endian: hex 22 56 gives 0x5622, or 22050. The
// caller must keep at + bytes within b.
uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}
} // namespace

std::vector<short> readwav(const std::string& path, int rate)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return {};
    unsigned channels = 0, bits = 0, srcrate = 0;
    size_t data = 0, datalen = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const size_t len = le(b, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && len >= 16 && body + 16 <= b.size()) {
            if (le(b, body, 2) != 1) // PCM only
                return {};
            channels = le(b, body + 2, 2);
            srcrate = le(b, body + 4, 4);
            bits = le(b, body + 14, 2);
        } else if (id == "data") {
            data = body;
            // A length that claims more than the file holds is cut to what is there.
            datalen = std::min(len, b.size() - body);
            break;
        }
        at = body + len + (len & 1); // chunks are padded to an even length
    }
    // data stays 0 when no data chunk was found, and channels when no usable fmt chunk came before
    // it.
    if (!data || channels == 0 || srcrate == 0 || rate <= 0 || (bits != 8 && bits != 16))
        return {};
    const size_t frame = channels * (bits / 8);
    const size_t frames = datalen / frame;
    std::vector<double> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (unsigned c = 0; c < channels; ++c) {
            const size_t at = data + f * frame + c * (bits / 8);
            // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512;
            // for 16-bit ones the cast restores the sign.
            sum += bits == 8 ? (double(b[at]) - 128) * 256 : double(int16_t(le(b, at, 2)));
        }
        mono[f] = sum / channels;
    }
    // Linear interpolation to the stream's rate (nothing to do for the game's own files).
    const size_t out = frames * size_t(rate) / srcrate;
    std::vector<short> pcm(out);
    for (size_t i = 0; i < out; ++i) {
        const double pos = double(i) * srcrate / rate;
        const size_t k = size_t(pos);
        const double t = pos - double(k);
        // From 11025 to 22050, i = 3 gives pos 1.5, halfway between mono[1] and mono[2]. The last
        // frame has no successor and is held.
        const double v = k + 1 < frames ? mono[k] * (1 - t) + mono[k + 1] * t : mono[k];
        pcm[i] = short(std::lround(std::clamp(v, -32768.0, 32767.0)));
    }
    return pcm;
}

} // namespace brova
