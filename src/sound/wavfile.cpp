#include "wavfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace brova {

namespace {

// What a sound file can sanely be; a file outside it is taken as silent, never decoded into the
// buffer its header would ask for. No sound of the game lasts anywhere near a minute.
constexpr unsigned minrate = 8000, maxrate = 192000, maxchannels = 8;
constexpr uint64_t maxseconds = 60;
// A sound file has a handful of chunks before its data (format, perhaps a list of tags or some
// padding); the walk over them stops after this many, so that no file, whatever it holds,
// keeps the game waiting while its chunk headers are read one by one.
constexpr uint64_t maxchunks = 64;

uint32_t le(const unsigned char* b, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[i];
    return v;
}

} // namespace

std::vector<short> readwav(const std::string& path, int rate)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || rate <= 0)
        return {};
    in.seekg(0, std::ios::end);
    const uint64_t size = uint64_t(std::max<std::streamoff>(in.tellg(), 0));
    // Only the header and the chunk headers are read before the data: a file is never read whole.
    auto get = [&](uint64_t at, unsigned char* to, size_t n) {
        in.clear();
        in.seekg(std::streamoff(at));
        return bool(in.read(reinterpret_cast<char*>(to), std::streamsize(n)));
    };
    unsigned char riff[12];
    if (!get(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return {};
    unsigned channels = 0, bits = 0, srcrate = 0;
    uint64_t data = 0, datalen = 0;
    // A file whose data chunk is not among its first chunks is silent.
    for (uint64_t at = 12, chunks = 0; at + 8 <= size && chunks < maxchunks; ++chunks) {
        unsigned char head[8], fmt[16];
        if (!get(at, head, 8))
            return {};
        const uint64_t len = le(head + 4, 4);
        const uint64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0 && len >= 16 && get(body, fmt, 16)) {
            if (le(fmt, 2) != 1) // PCM only
                return {};
            channels = le(fmt + 2, 2);
            srcrate = le(fmt + 4, 4);
            bits = le(fmt + 14, 2);
        } else if (std::memcmp(head, "data", 4) == 0) {
            data = body;
            datalen = std::min(len, size - body);
            break;
        }
        at = body + len + (len & 1); // chunks are padded to an even length
    }
    if (!data || channels == 0 || channels > maxchannels || srcrate < minrate || srcrate > maxrate ||
        (bits != 8 && bits != 16))
        return {};
    const unsigned width = bits / 8;
    const size_t frame = channels * width;
    const uint64_t frames = datalen / frame;
    if (frames == 0 || frames > maxseconds * srcrate)
        return {};

    // The frames mixed down to one channel, read a block at a time.
    std::vector<unsigned char> block(frame * 4096);
    size_t inblock = 0, used = 0;
    in.clear();
    in.seekg(std::streamoff(data));
    auto next = [&] {
        if (used == inblock) {
            in.read(reinterpret_cast<char*>(block.data()), std::streamsize(block.size()));
            inblock = size_t(in.gcount()) / frame * frame;
            used = 0;
            if (inblock == 0) // the file shrank under us
                return 0.0;
        }
        double sum = 0;
        for (unsigned c = 0; c < channels; ++c) {
            const unsigned char* s = block.data() + used + c * width;
            sum += bits == 8 ? (double(*s) - 128) * 256 : double(int16_t(le(s, 2)));
        }
        used += frame;
        return sum / channels;
    };

    // Linear interpolation to the stream's rate (nothing to do for the game's own files):
    // sample i lies at source frame i * srcrate / rate, between frames k and k + 1.
    const size_t out = size_t(frames * uint64_t(rate) / srcrate);
    std::vector<short> pcm;
    pcm.reserve(out);
    uint64_t k = 0;
    double a = next(), b = frames > 1 ? next() : a; // frames k and k + 1
    for (size_t i = 0; i < out; ++i) {
        const double pos = double(i) * srcrate / rate;
        for (const uint64_t want = uint64_t(pos); k < want;) {
            a = b;
            ++k;
            b = k + 1 < frames ? next() : a;
        }
        const double t = pos - double(k);
        const double v = k + 1 < frames ? a * (1 - t) + b * t : a;
        pcm.push_back(short(std::lround(std::clamp(v, -32768.0, 32767.0))));
    }
    return pcm;
}

} // namespace brova
