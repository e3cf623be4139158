// Feeds an archive file to the reader: directory parsing, lookups and reads of every entry
// (compressed or stored), as the game does them. The archive is served from memory.
#include <cstdint>
#include <vector>

#include "game/resources/CArchive.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::MemoryFileSystem files;
    static platform::HeadlessHost host;
    static const bool mounted = (host.UseFiles(files), true);
    (void)mounted;
    constexpr char kPath[] = "Pict.arc";
    files.Mount(kPath, std::vector<uint8_t>(data, data + size));

    // The first byte picks the key, so both plain and scrambled directories are reached.
    CArchive archive;
    archive.SetKey(size && (data[0] & 1) ? "KORVALDIS" : "");
    if (!archive.Open(kPath)) return 0;
    for (const auto& [name, entry] : archive.Directory()) {
        uint32_t bytes = 0;
        if (!archive.GetSize(name.c_str(), &bytes)) continue;
        std::vector<uint8_t> buffer(bytes);
        archive.Read(entry.name.c_str(), buffer.data());
    }
    host.boxes().Clear();
    return 0;
}
