// Feeds arbitrary bytes to the system.dat reader: an image of the right length gives a
// record whose every field is in range (reading it back mends nothing), and one that needed
// no mending writes back as the same bytes; anything else must leave the record alone.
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
    SystemDataRepairs repairs;
    if (DecodeSystemData(bytes, record, repairs)) {
        const std::vector<uint8_t> written = EncodeSystemData(record);
        if (repairs.fields.empty() && written != bytes) std::abort();
        SystemData again;
        SystemDataRepairs second;
        // Speaker names are mended by the caller from name.csv, so only they may stay.
        if (!DecodeSystemData(written, again, second) || second.fields.size() > (second.speakerTable ? 1u : 0u))
            std::abort();
    } else if (record.textSpeed != 3) {
        std::abort();
    }
    return 0;
}
