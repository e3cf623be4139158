// Plays an arbitrary movie file, written to a fresh temporary folder of this process, as the
// movie task does: opened by path, then pictures decoded at rising times and the sound read.
// A damaged file is refused or ends early; a picture always fills exactly the movie's size.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/TemporaryFolder.h"
#include "platform/Files.h"
#include "platform/movies/FfmpegMovieDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzTemporaryFolder folder;
    const std::string path = folder.path + "/movie.avi";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    platform::FfmpegMovieDecoders decoders;
    const auto movie = decoders.Open(platform::EnginePath(path));
    if (!movie) return 0;
    if (movie->Width() <= 0 || movie->Height() <= 0 || movie->Width() > 8192 || movie->Height() > 8192) std::abort();
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> sound(4096);
    for (uint32_t ms = 0; ms <= 2000 && !movie->VideoEnded(); ms += 250) {
        if (movie->DecodeFrame(ms, pixels) &&
            pixels.size() != static_cast<size_t>(movie->Width()) * static_cast<size_t>(movie->Height()))
            std::abort();
        if (movie->HasAudio() && movie->ReadAudio(sound.data(), sound.size()) > sound.size()) std::abort();
    }
    return 0;
}
