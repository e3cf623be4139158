// Feeds arbitrary bytes to the system.dat reader: a record it accepts must write back as
// the same bytes, and anything else must leave the record alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/persist/SystemData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    SystemData record;
    ApplySystemDataDefaults(record);
    if (DecodeSystemData(bytes, record)) {
        if (EncodeSystemData(record) != bytes) std::abort();
    } else if (record.textSpeed != 3) {
        std::abort();
    }
    return 0;
}
