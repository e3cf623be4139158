/*
 * Builds the installer. BuildSetupExe opens the output and copies the running image up to any
 * packed data it carries, then gathers names through MakePackedList. It writes the three header
 * bytes and the configuration text block, then, when names exist, the list block and one
 * size-prefixed entry per name. Write failures collect in one flag that is checked before the
 * commit, while an unreadable input ends the build at once.
 */
#include "install/data/SetupBuilder.h"

#include <algorithm>

#include "install/data/FindTrailer.h"
#include "install/data/PackedIndex.h"
#include "install/data/compManager.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"
#include "platform/OutputFile.h"

namespace {

// Files are read whole; the size field of an entry holds 32 bits.
constexpr size_t kMaxPackedFile = UINT32_MAX - compManager::kHeaderSize;

// Writes the value as four little-endian bytes. ok only ever turns false, so later writes still
// run but the failure is kept.
void Put32(platform::OutputFile& out, uint32_t value, bool& ok)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    ok = out.Write(bytes, sizeof bytes) && ok;
}

bool CopyImage(std::string_view exePath, platform::OutputFile& out)
{
    platform::InputFile in;
    if (!in.Open(exePath))
        return false;
    // Copies up to the offset FindTrailer reports, or else the whole file, so an installer that
    // already carries packed data contributes only its bare image.
    const uint64_t end = FindTrailer(exePath).value_or(in.Size());
    std::vector<uint8_t> chunk(32768);
    for (uint64_t pos = 0; pos < end;) {
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(chunk.size(), end - pos));
        if (!in.Read(chunk.data(), piece) || !out.Write(chunk.data(), piece))
            return false;
        pos += piece;
    }
    return true;
}

std::string Percent(size_t part, size_t whole)
{
    // The percent is truncated: 333 of 1000 gives "(33%)", and an empty whole counts as 100.
    const uint64_t percent = whole == 0 ? 100 : uint64_t{part} * 100 / whole;
    // Appended: GCC 12 warns falsely (-Wrestrict) about "(" + std::string.
    std::string text = "(";
    text.append(std::to_string(percent)).append("%)");
    return text;
}

}  // namespace

BuildOutcome MakePackedList(const SetupConfig& config, std::string_view folder, bool fullPack, PackedList& list)
{
    list = PackedList {};
    // Pictures are kept once per file name, so two slots that place bg.bmp differently add one
    // entry; every picture is stored compressed.
    auto addPicture = [&](const std::optional<int>& slot, const std::vector<SetupPictureSlot>& slots) {
        if (!slot)
            return;
        const std::string& file = slots[static_cast<size_t>(*slot)].file;
        const bool known = std::any_of(list.entries.begin(), list.entries.end(),
                                       [&](const PackedListEntry& e) { return e.name == file; });
        if (!known)
            list.entries.push_back({file, true});
    };
    for (const SetupPage& page : config.pages) {
        addPicture(page.pictureSlot, config.pictureSlots);
        addPicture(page.animationSlot, config.animationSlots);
    }
    // Counted before any install file is added, so the pictures form the head of the list.
    list.pictureCount = list.entries.size();
    // Picture names are checked for confinement in every build; install sources are checked only
    // in a fully packed build.
    for (const PackedListEntry& picture : list.entries)
        if (!platform::IsConfinedRelativePath(picture.name))
            return {kBuildBadName, picture.name};
    if (!fullPack)
        return {};
    for (const SetupFileEntry& file : config.files) {
        const platform::PathKind kind = platform::GetConfinedPathKind(folder, file.source);
        // A source must be a confined relative path naming a file or a folder; a folder adds every
        // file listed below it, each with the entry's compressed flag.
        if (!platform::IsConfinedRelativePath(file.source) || kind == platform::PathKind::Other)
            return {kBuildBadName, file.source};
        std::vector<std::string> names;
        if (kind == platform::PathKind::Folder) {
            if (!platform::ListFilesBelow(folder, file.source, names))
                return {kBuildUnreadable, file.source};
        } else {
            names.push_back(file.source);
        }
        for (std::string& name : names)
            list.entries.push_back({std::move(name), file.compressed == 1});
    }
    return {};
}

BuildOutcome BuildSetupExe(std::string_view exePath, std::string_view folder, const SetupConfig& config,
                           bool fullPack, KeyByteSource& keys, ProgressFormModel& progress)
{
    progress.position = 0;
    progress.SetLabel("\x8f\x80\x94\xf5\x92\x86...");  // "準備中..."
    platform::OutputFile out;
    if (!out.Open(std::string(folder) + kBuiltSetupName) || !CopyImage(exePath, out))
        return {kBuildCannotCreate, std::string(exePath)};

    PackedList list;
    if (BuildOutcome outcome = MakePackedList(config, folder, fullPack, list); outcome.result != kBuildDone)
        return outcome;
    // The maximum is two more than the number of entries; this function steps once for the
    // configuration and once per entry.
    progress.maximum = static_cast<int>(list.entries.size() + 2);

    const uint8_t header[3] = {static_cast<uint8_t>(fullPack ? 1 : 0), static_cast<uint8_t>(list.entries.empty() ? 0 : 1),
                               static_cast<uint8_t>(list.pictureCount)};
    // The header byte keeps only the low eight bits of the count, so counts above 255 are refused
    // before it is written, naming the 256th entry.
    if (list.pictureCount > 255)
        return {kBuildBadName, list.entries[255].name};
    bool ok = out.Write(header, sizeof header);

    std::vector<uint8_t> configText;
    if (!platform::ReadWholeFile(std::string(folder) + "InstInfo.txt", configText, kMaxTextBlockLength - 1))
        return {kBuildNoConfig, "InstInfo.txt"};
    // Each text block takes the next key byte, the configuration first and the list second.
    const std::vector<uint8_t> configBlock =
        MakeTextBlock(keys.Next(), {reinterpret_cast<const char*>(configText.data()), configText.size()});
    ok = out.Write(configBlock.data(), configBlock.size()) && ok;
    progress.SetLabel("\x8d\xec\x90\xac\x92\x86...");  // "作成中..."
    progress.Step();

    if (!list.entries.empty()) {
        // Each name is followed by CR LF, even the last one.
        std::string names;
        for (const PackedListEntry& entry : list.entries)
            names += entry.name + "\r\n";
        const std::vector<uint8_t> listBlock = MakeTextBlock(keys.Next(), names);
        ok = out.Write(listBlock.data(), listBlock.size()) && ok;
        for (const PackedListEntry& entry : list.entries) {
            std::vector<uint8_t> bytes;
            // Every name must be a file at this point; picture names were only checked for
            // confinement before.
            if (platform::GetConfinedPathKind(folder, entry.name) != platform::PathKind::File ||
                !platform::ReadWholeFile(std::string(folder) + entry.name, bytes, kMaxPackedFile))
                return {kBuildUnreadable, entry.name};
            if (entry.compressed) {
                // Inputs above kMaxExpandedEntry (1 GiB) are refused, matching the limit past
                // which entries are never expanded.
                if (bytes.size() > kMaxExpandedEntry)
                    return {kBuildTooLarge, entry.name};
                const std::vector<uint8_t> packed = compManager::Compress(bytes.data(), bytes.size());
                Put32(out, static_cast<uint32_t>(packed.size()), ok);
                ok = out.Write(packed.data(), packed.size()) && ok;
                // The size field holds the compressed length, and the label compares it with the
                // original: 1000 bytes packed to 400 show "(40%)".
                progress.SetLabel(entry.name + Percent(packed.size(), bytes.size()));
            } else {
                Put32(out, static_cast<uint32_t>(bytes.size()), ok);
                ok = out.Write(bytes.data(), bytes.size()) && ok;
                progress.SetLabel(entry.name + "(100%)");
            }
            progress.Step();
        }
    }
    // Any earlier failed write fails the build here, before the commit.
    if (!ok || !out.Commit(true))
        return {kBuildCannotCreate, kBuiltSetupName};
    return {};
}

// Each report function returns one of two fixed texts, the first when succeeded is true.
std::string BuildReportText(bool succeeded)
{
    return succeeded ? "Setup.exe\x82\xcc\x8d\xec\x90\xac\x82\xaa\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42"  // "Setup.exeの作成が終了しました。"
                     : "Setup.exe\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";  // "Setup.exeの作成に失敗しました。"
}

std::string IniReportText(bool succeeded)
{
    return succeeded ? "Setup.ini\x82\xcc\x8d\xec\x90\xac\x82\xaa\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42"  // "Setup.iniの作成が終了しました。"
                     : "Setup.ini\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";  // "Setup.iniの作成に失敗しました。"
}

std::string ReportCaption(bool succeeded)
{
    return succeeded ? "\x8f\x49\x97\xb9" : "\x92\x86\x92\x66";  // "終了" : "中断"
}
