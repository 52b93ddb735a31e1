// Reading the game's WAV files into the form the sound player streams.
#pragma once

#include <string>
#include <vector>

namespace brova {

// The PCM samples of the WAV file at `path` (8- or 16-bit PCM, one to eight channels, 8 to
// 192 kHz, at most a minute long), mixed down to one channel and brought to `rate` samples a
// second. A file that is missing or not such a WAV file gives no samples.
std::vector<short> readwav(const std::string& path, int rate);

} // namespace brova
