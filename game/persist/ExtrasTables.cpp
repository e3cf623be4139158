/*
 * Reads the gallery, music and scene lists from three key-value tables into ExtrasTables and
 * decides which entries are unlocked. Each parser sizes its list from the table's clamped "count"
 * and fills entry k from the key made of a prefix followed by k. Names are cut to fixed byte
 * limits before they are stored or used as keys.
 */
#include "game/persist/ExtrasTables.h"

#include <algorithm>
#include <string_view>

#include "game/base/SjisText.h"
#include "game/persist/SystemData.h"
#include "game/resources/ArchiveTable.h"
#include "game/resources/CArchive.h"
#include "game/resources/CKeyValueTable.h"
#include "game/script/CGameState.h"

namespace {
// Byte limits that stored names are cut to with Cut.
constexpr size_t kCgNameBytes = 11;
constexpr size_t kTrackNameBytes = 10;
constexpr size_t kSceneScriptBytes = 10;
constexpr size_t kReferenceBytes = 16;

std::string Cut(std::string_view text, size_t bytes)
{
    return std::string(text.substr(0, SjisPrefixLength(text, bytes)));
}

// Negative counts become 0 and anything above kMaxEntries becomes kMaxEntries, so a count of 5000
// gives 1024 entries.
int Count(CKeyValueTable& table)
{
    return std::clamp(ParseInt(table.Get("count")), 0, ExtrasTables::kMaxEntries);
}

// The first field of key + index, or empty.
std::string_view FirstField(CKeyValueTable& table, const char* key, int index, std::string& holder)
{
    // The returned view points into holder, which the caller owns, so it stays valid after this
    // function returns.
    holder = table.Get(key + std::to_string(index));
    return CKeyValueTable::SplitList(holder).front();
}
}  // namespace

void ParseCgTable(CKeyValueTable& table, ExtrasTables& out)
{
    const int count = Count(table);
    out.cg.assign(size_t(count), {});
    for (int k = 0; k < count; ++k) {
        const std::string list = table.Get("cg" + std::to_string(k));
        for (std::string_view name : CKeyValueTable::SplitList(list)) {
            // Empty names are skipped, and once an entry holds kMaxCgImages images every further
            // name in its list is skipped too.
            if (name.empty() || out.cg[size_t(k)].size() == ExtrasTables::kMaxCgImages) continue;
            CgImage image;
            image.name = Cut(name, kCgNameBytes);
            // Parameters are looked up under the cut name, so two names equal in their first 11
            // bytes share one parameter row.
            const std::string how = table.Get(image.name);
            const std::vector<std::string_view> fields = CKeyValueTable::SplitList(how);
            // Only a row of exactly six fields is used; any other count leaves the member defaults
            // (type 0, all positions 0, time 1000).
            if (fields.size() == 6) {
                int32_t* targets[] = {&image.type, &image.x, &image.y, &image.x2, &image.y2, &image.time};
                for (size_t f = 0; f < 6; ++f) *targets[f] = ParseInt(fields[f]);
            }
            out.cg[size_t(k)].push_back(std::move(image));
        }
    }
}

void ParseBgmTable(CKeyValueTable& table, ExtrasTables& out)
{
    const int count = Count(table);
    out.bgm.assign(size_t(count), {});
    std::string holder;
    for (int k = 0; k < count; ++k) out.bgm[size_t(k)] = Cut(FirstField(table, "bgm", k, holder), kTrackNameBytes);
}

void ParseSceneTable(CKeyValueTable& table, ExtrasTables& out)
{
    const int count = Count(table);
    out.scenes.assign(size_t(count), {});
    for (int k = 0; k < count; ++k) {
        const std::string value = table.Get("mem" + std::to_string(k));
        const std::vector<std::string_view> fields = CKeyValueTable::SplitList(value);
        out.scenes[size_t(k)].script = Cut(fields[0], kSceneScriptBytes);
        if (fields.size() > 1) out.scenes[size_t(k)].reference = Cut(fields[1], kReferenceBytes);
    }
}

int LoadExtras(const CArchive& scriptArchive, ExtrasTables& out)
{
    CKeyValueTable cg, bgm, scenes;
    if (!LoadArchiveTable(scriptArchive, "extra_cg.csv", cg)) return 0;
    if (!LoadArchiveTable(scriptArchive, "extra_bgm.csv", bgm)) return 0;
    if (!LoadArchiveTable(scriptArchive, "extra_mem.csv", scenes)) return 0;
    // Parsing starts only after all three tables have loaded, so on a 0 return `out` has not been
    // changed.
    ParseCgTable(cg, out);
    ParseBgmTable(bgm, out);
    ParseSceneTable(scenes, out);
    return 1;
}

bool IsCgUnlocked(const std::vector<CgImage>& entry, const CArchive* pictArchive, const SystemData& system)
{
    if (!pictArchive) return false;
    return std::any_of(entry.begin(), entry.end(), [&](const CgImage& image) {
        const CArchiveEntry* found = pictArchive->Find((image.name + ".bmp").c_str());
        // A picture whose archive position lies beyond the seen-picture flags counts as unseen; an
        // entry with no images is never unlocked.
        return found && found->position < system.seenPicture.size() && system.seenPicture[found->position] != 0;
    });
}

bool IsSceneUnlocked(const ExtraScene& scene, const CGameState& state)
{
    // Only exactly 1 unlocks; 0, 2 or -1 leave the scene locked.
    return state.ResolveValue(scene.reference) == 1;
}
