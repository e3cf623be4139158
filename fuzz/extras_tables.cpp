// Feeds arbitrary bytes to the readers of the gallery, music-room and scene-replay tables
// (extra_cg.csv, extra_bgm.csv, extra_mem.csv), each fed the same text. Whatever a damaged
// table says, the lists stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/persist/ExtrasTables.h"
#include "game/resources/CKeyValueTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKeyValueTable table;
    table.Parse(reinterpret_cast<const char*>(data), size);
    ExtrasTables tables;
    ParseCgTable(table, tables);
    ParseBgmTable(table, tables);
    ParseSceneTable(table, tables);
    if (tables.cg.size() > size_t{ExtrasTables::kMaxEntries} || tables.bgm.size() > size_t{ExtrasTables::kMaxEntries} ||
        tables.scenes.size() > size_t{ExtrasTables::kMaxEntries})
        std::abort();
    for (const auto& entry : tables.cg)
        if (entry.size() > ExtrasTables::kMaxCgImages) std::abort();
    return 0;
}
