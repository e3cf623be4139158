// Reads arbitrary bytes as an installer: its ELF image end, then (from there, or from the
// start when it is no image) the packed index, every entry, and every entry expanded.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "install/data/FindTrailer.h"
#include "install/data/PackedIndex.h"
#include "install/data/compManager.h"
#include "platform/Files.h"

namespace {

const std::string& ScratchFile()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return platform::EnginePath(std::string(tmp ? tmp : "/tmp") + "/fuzz_packed_index." + std::to_string(::getpid()));
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = ScratchFile();
    if (!platform::WriteFileAtomic(path, data, size))
        return 0;
    const uint64_t start = FindTrailer(path).value_or(0);
    PackedIndex index;
    std::string text;
    if (ReadPackedIndex(path, start, index, text) == kPackedOk) {
        if (index.offsets.size() > index.names.size())
            __builtin_trap();
        for (size_t i = 0; i < index.offsets.size(); ++i) {
            std::vector<uint8_t> entry, expanded;
            if (!ReadPackedEntry(index, i, entry))
                __builtin_trap();
            compManager::Expand(entry.data(), entry.size(), expanded, size_t{1} << 22);
        }
    }
    platform::RemoveFile(path);
    return 0;
}
