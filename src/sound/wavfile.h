// Reading the game's WAV files into the form the sound player streams.
#pragma once

#include <string>
#include <vector>

namespace brova {

// The PCM samples of the WAV file at `path` (8- or 16-bit PCM, any number of channels, any
// rate), mixed down to one channel and brought to `rate` samples a second. A file that is
// missing or not such a WAV file gives no samples.
std::vector<short> readwav(const std::string& path, int rate);

} // namespace brova
