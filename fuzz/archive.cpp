// Feeds an archive file to the reader: directory parsing, lookups and reads of every entry
// (compressed or stored), as the game does them.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "game/resources/CArchive.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::HeadlessHost host;
    static const std::string path = [] {
        char name[] = "/tmp/fuzz-archive-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        return std::string(name);
    }();
    static const bool cleanup = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)cleanup;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);

    // The first byte picks the key, so both plain and scrambled directories are reached.
    CArchive archive;
    archive.SetKey(size && (data[0] & 1) ? "KORVALDIS" : "");
    if (!archive.Open(platform::EnginePath(path).c_str())) return 0;
    for (const auto& [name, entry] : archive.Directory()) {
        uint32_t bytes = 0;
        if (!archive.GetSize(name.c_str(), &bytes)) continue;
        std::vector<uint8_t> buffer(bytes);
        archive.Read(entry.name.c_str(), buffer.data());
    }
    host.boxes().Clear();
    return 0;
}
