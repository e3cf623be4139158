// Feeds the registry file parser; whatever it accepts must write back to a text that
// reads to the same tree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/RegistryTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::RegistryTree tree;
    if (!tree.Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    std::string written = tree.Serialize();
    platform::RegistryTree again;
    if (!again.Parse(written) || again.Serialize() != written)
        std::abort();
    return 0;
}
