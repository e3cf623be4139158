#include "game/persist/ExtrasTables.h"

#include <algorithm>
#include <string_view>

#include "game/base/SjisText.h"
#include "game/persist/SystemData.h"
#include "game/resources/CArchive.h"
#include "game/resources/CKeyValueTable.h"
#include "game/script/CGameState.h"
#include "platform/Host.h"

namespace {
constexpr size_t kCgNameBytes = 11;
constexpr size_t kTrackNameBytes = 10;
constexpr size_t kSceneScriptBytes = 10;
constexpr size_t kReferenceBytes = 16;

std::vector<std::string_view> SplitCommas(std::string_view value)
{
    std::vector<std::string_view> items;
    while (true) {
        const size_t comma = value.find(',');
        items.push_back(value.substr(0, comma));
        if (comma == std::string_view::npos) return items;
        value.remove_prefix(comma + 1);
    }
}

std::string Cut(std::string_view text, size_t bytes)
{
    return std::string(text.substr(0, SjisPrefixLength(text, bytes)));
}

int Count(CKeyValueTable& table)
{
    return std::clamp(ParseInt(table.Get("count")), 0, ExtrasTables::kMaxEntries);
}

// The first field of key + index, or empty.
std::string_view FirstField(CKeyValueTable& table, const char* key, int index, std::string& holder)
{
    holder = table.Get(key + std::to_string(index));
    return SplitCommas(holder).front();
}

// Reads one table with the messages of its three failures.
bool LoadTable(const CArchive& archive, const char* name, CKeyValueTable& table)
{
    uint32_t size = 0;
    std::string failure;
    std::vector<char> text;
    if (!archive.GetSize(name, &size)) {
        failure = "\x82\xcc\x83\x54\x83\x43\x83\x59\x8e\xe6\x93\xbe\x82\xaa\x8f\x6f\x97\x88\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";  // "のサイズ取得が出来ませんでした。"
    } else if (size > CKeyValueTable::kMaxFileBytes) {
        failure = "\x82\xcc\x97\xcc\x88\xe6\x8a\x6d\x95\xdb\x82\xaa\x8f\x6f\x97\x88\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";  // "の領域確保が出来ませんでした。"
    } else {
        text.assign(size_t{size} + 1, 0);
        if (!archive.Read(name, reinterpret_cast<uint8_t*>(text.data())))
            failure = "\x82\xaa\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";  // "が読み込めませんでした。"
    }
    if (!failure.empty()) {
        MessageBoxA(nullptr, (name + failure).c_str(), "ERROR", MB_OK);
        return false;
    }
    table.Parse(text.data(), size);
    return true;
}
}  // namespace

void ParseCgTable(CKeyValueTable& table, ExtrasTables& out)
{
    const int count = Count(table);
    out.cg.assign(size_t(count), {});
    for (int k = 0; k < count; ++k) {
        const std::string list = table.Get("cg" + std::to_string(k));
        for (std::string_view name : SplitCommas(list)) {
            if (name.empty() || out.cg[size_t(k)].size() == ExtrasTables::kMaxCgImages) continue;
            CgImage image;
            image.name = Cut(name, kCgNameBytes);
            const std::string how = table.Get(image.name);
            const std::vector<std::string_view> fields = SplitCommas(how);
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
        const std::vector<std::string_view> fields = SplitCommas(value);
        out.scenes[size_t(k)].script = Cut(fields[0], kSceneScriptBytes);
        if (fields.size() > 1) out.scenes[size_t(k)].reference = Cut(fields[1], kReferenceBytes);
    }
}

int LoadExtras(const CArchive& scriptArchive, ExtrasTables& out)
{
    CKeyValueTable cg, bgm, scenes;
    if (!LoadTable(scriptArchive, "extra_cg.csv", cg)) return 0;
    if (!LoadTable(scriptArchive, "extra_bgm.csv", bgm)) return 0;
    if (!LoadTable(scriptArchive, "extra_mem.csv", scenes)) return 0;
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
        return found && found->position < system.seenPicture.size() && system.seenPicture[found->position] != 0;
    });
}

bool IsSceneUnlocked(const ExtraScene& scene, const CGameState& state)
{
    return state.ResolveValue(scene.reference) == 1;
}
