/*
 * Keeps the game's persistent files: the system data, the read status table and the numbered
 * saves. LoadSystemData must run before SaveSystemData, which until then writes nothing. Damaged
 * records fall back to defaults field by field, and the damaged file is set aside. Global script
 * variables move between the system data and the game state in both directions. The read status
 * table is parsed from its file or built from keyword counts over every script in the archive. A
 * save is a header block, the script context and all variable slots, scrambled after the header,
 * and LoadGame checks a file fully before replacing the running story. Every file is written
 * through platform::WriteFileAtomic.
 */
#include "game/persist/CSaveData.h"

#include <algorithm>
#include <memory>
#include <new>

#include "game/base/CLog.h"
#include "game/base/LittleEndian.h"
#include "game/persist/Keywords.h"
#include "game/persist/SaveScrambler.h"
#include "game/persist/SaveThumbnail.h"
#include "game/persist/SavedContextCheck.h"
#include "game/persist/SpeakerTable.h"
#include "game/resources/CArchive.h"
#include "game/script/CGameState.h"
#include "game/script/PrescanScript.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/InterruptedWrites.h"

namespace {
constexpr const char kSystemFile[] = "system.dat";
// Where a damaged system.dat is kept when its mended record replaces it.
constexpr const char kSystemDamagedFile[] = "system.dat.damaged";
constexpr const char kReadStatusFile[] = "kidoku.dat";
// Kept beside them in "sys" by the application.
constexpr const char kSettingsFile[] = "setting.ini";

// A message box with only an OK button and no owner window.
void ShowError(const char* text, const char* caption = "ERROR")
{
    MessageBoxA(nullptr, text, caption, MB_OK);
}

// "File<N>.sav", as SavePath names a save.
bool IsSaveFileName(std::string_view name)
{
    constexpr std::string_view kPrefix = "File";
    constexpr std::string_view kSuffix = ".sav";
    // The size check requires at least one character between prefix and suffix: "File12.sav"
    // passes, while "File.sav" and "File1a.sav" fail.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    const std::string_view number = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view AsText(const std::vector<uint8_t>& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
}  // namespace

CSaveData::CSaveData(CGameState& state, const CArchive& scriptArchive, std::string readStatusKey)
    : state_(state), scriptArchive_(scriptArchive), table_(std::move(readStatusKey)),
      position_(table_, state.Lines())
{
    // system_ holds defaults from construction, before LoadSystemData replaces them.
    ApplySystemDataDefaults(system_);
}

bool CSaveData::ReadScriptEntry(const std::string& name, std::vector<uint8_t>& out, bool& tooBig) const
{
    // Returns false with tooBig set when the entry exceeds kMaxEntryBytes or cannot be allocated.
    // Returns false with tooBig clear when the entry is missing or its read fails.
    tooBig = false;
    uint32_t size = 0;
    if (!scriptArchive_.GetSize(name.c_str(), &size)) return false;
    if (size > CGameState::kMaxEntryBytes) {
        tooBig = true;
        return false;
    }
    try {
        out.assign(size, 0);
    } catch (const std::bad_alloc&) {
        tooBig = true;
        return false;
    }
    return scriptArchive_.Read(name.c_str(), out.data()) != 0;
}

bool CSaveData::WriteSysFile(const char* name, const std::vector<uint8_t>& bytes) const
{
    platform::CreateDirectories(directory_ + "sys");  // a failure shows in the write
    const std::string path = SysPath(name);
    // Names are resolved under directory_ + "sys". On failure only the log hears of it, and the
    // caller gets false.
    if (platform::WriteFileAtomic(path, bytes.data(), bytes.size())) return true;
    g_errorLog.Format("could not write %s; the previous file is kept", platform::ShownPath(path).c_str());
    return false;
}

void CSaveData::ResetSystemData(SystemData& record, bool keepProgress)
{
    // A snapshot taken before the defaults overwrite the record, so the progress fields can be put
    // back.
    const SystemData kept = record;
    ApplySystemDataDefaults(record);
    if (keepProgress) {
        record.endingReached = kept.endingReached;
        record.gameStarted = kept.gameStarted;
        record.seenPicture = kept.seenPicture;
        record.globalValue = kept.globalValue;
        record.saveSortKey = kept.saveSortKey;
        record.saveSortDescending = kept.saveSortDescending;
    }
    // The last save number is cleared even when progress is kept.
    record.lastSaveNumber = 0;
    // The speaker table comes from name.csv in the script archive. Without that entry, an error
    // box is shown and the table is left as the defaults set it.
    LoadSpeakers(record);
}

void CSaveData::LoadSpeakers(SystemData& record) const
{
    std::vector<uint8_t> csv;
    bool tooBig = false;
    if (ReadScriptEntry("name.csv", csv, tooBig)) LoadSpeakerTable(AsText(csv), record);
    else ShowError("NAME.csv \x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1");  // "NAME.csv がありません"
}

int CSaveData::LoadSystemData()
{
    // Set first, so that every path below, including defaults after damage, lets SaveSystemData
    // write later.
    systemLoaded_ = true;
    const std::string path = SysPath(kSystemFile);
    std::vector<uint8_t> bytes;
    const bool read = platform::ReadWholeFile(path, bytes, kMaxFileBytes);
    // A file that neither reads nor exists is a first start: defaults are used and nothing is
    // reported.
    if (!read && !platform::FileExists(path)) {
        ResetSystemData(system_, false);  // a first start
        return 1;
    }
    // Decoding works on a copy, so a failed decode never leaves system_ half-filled.
    SystemData loaded = system_;
    SystemDataRepairs repairs;
    // An existing but unreadable file, or bytes that do not decode, give a whole default record.
    // The bytes are passed on only when they were read.
    if (!read || !DecodeSystemData(bytes, loaded, repairs)) {
        ResetSystemData(system_, false);
        ReportDamagedSystemData(read ? &bytes : nullptr, "it does not hold system data; the defaults are used");
        return 1;
    }
    system_ = loaded;
    if (!repairs.fields.empty()) {
        // The repaired fields were set to defaults during decoding. If the speaker table was among
        // them, it is reloaded from name.csv.
        if (repairs.speakerTable) LoadSpeakers(system_);
        std::string fields;
        // Fields {"bgmVolume", "windowAlpha"} give "these fields are back to their defaults:
        // bgmVolume, windowAlpha".
        for (const std::string& field : repairs.fields) fields += (fields.empty() ? "" : ", ") + field;
        ReportDamagedSystemData(&bytes, "these fields are back to their defaults: " + fields);
    }
    const VariableStore& variables = state_.Variables();
    // Only slots below both counts are copied, and only the global ones. Other slots keep whatever
    // the game state holds.
    const int count = std::min(variables.Count(), SystemData::kGlobalValueCount);
    for (int k = 0; k < count; ++k)
        if (VariableStore::IsGlobalName(variables.Slot(k).name))
            state_.SetVariableSlot(k, system_.globalValue[static_cast<size_t>(k)]);
    return 1;
}

void CSaveData::ReportDamagedSystemData(const std::vector<uint8_t>* damaged, const std::string& what)
{
    // The damaged file is kept beside the mended one, which replaces it at once, so the
    // player is told once and a crash before the exit loses nothing more.
    std::string kept = "it could not be read to be kept";
    // The mended record is written only after the damaged bytes have been stored elsewhere.
    // Otherwise system.dat is left as it is.
    if (damaged && WriteSysFile(kSystemDamagedFile, *damaged)) {
        kept = std::string("it is kept as ") + kSystemDamagedFile;
        WriteSysFile(kSystemFile, EncodeSystemData(system_));
    }
    g_errorLog.Format("%s is damaged; %s; %s", kSystemFile, what.c_str(), kept.c_str());
    // Every report is logged, but the message box appears at most once per CSaveData.
    if (systemDamageShown_) return;
    systemDamageShown_ = true;
    ShowError("\x83\x56\x83\x58\x83\x65\x83\x80\x83\x66\x81\x5b\x83\x5e\x82\xaa\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb5\x82\xbd\x81\x42\x93\xc7\x82\xdf\x82\xc8\x82\xa2\x90\xdd\x92\xe8\x82\xcd\x8f\x89\x8a\xfa\x92\x6c\x82\xc9\x96\xdf\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42");  // "システムデータが壊れていました。読めない設定は初期値に戻しました。"
}

int CSaveData::SaveSystemData()
{
    // Before a load, nothing is written, so defaults never replace a file that was never read.
    if (!systemLoaded_) return 0;
    const VariableStore& variables = state_.Variables();
    const int count = std::min(variables.Count(), SystemData::kGlobalValueCount);
    // Global variables are copied into the record before it is encoded, mirroring the copy made in
    // LoadSystemData.
    for (int k = 0; k < count; ++k)
        if (VariableStore::IsGlobalName(variables.Slot(k).name))
            system_.globalValue[static_cast<size_t>(k)] = variables.Slot(k).value;
    return WriteSysFile(kSystemFile, EncodeSystemData(system_)) ? 1 : 0;
}

std::vector<uint32_t> CSaveData::CountAllKeywords(std::vector<std::string>& names) const
{
    // Directory order; a name the archive shadowed with a later equal one stays empty.
    names.assign(scriptArchive_.EntryCount(), std::string());
    for (const auto& [key, entry] : scriptArchive_.Directory())
        if (entry.position < names.size()) names[entry.position] = entry.name;

    // counts[i] belongs to names[i]. Empty names and failed reads keep a count of 0.
    std::vector<uint32_t> counts(names.size(), 0);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        bool tooBig = false;
        if (ReadScriptEntry(names[i], bytes, tooBig)) counts[i] = CountKeywords(names[i], AsText(bytes));
        else if (tooBig) ShowError("\x8a\xf9\x93\xc7\x97\xcc\x88\xe6\x82\xaa\x8a\x6d\x95\xdb\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd");  // "既読領域が確保できませんでした"
        else ShowError("\x8a\xf9\x93\xc7\x8f\xee\x95\xf1\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1", names[i].c_str());  // "既読情報がありません"
    }
    return counts;
}

int CSaveData::BuildReadStatus()
{
    std::vector<std::string> names;
    const std::vector<uint32_t> counts = CountAllKeywords(names);
    try {
        // A table too big for a file takes the same path as a failed allocation.
        if (ReadStatusTable::BuildSize(counts) > kMaxFileBytes) throw std::bad_alloc();
        table_.Build(names, counts);
    } catch (const std::bad_alloc&) {
        // The table is emptied, and 0 tells the caller that no read status is available.
        table_.Clear();
        ShowError("\x8a\xf9\x93\xc7\x8f\xee\x95\xf1\x90\xb6\x90\xac\x97\x70\x82\xcc\x97\xcc\x88\xe6\x82\xaa\x8a\x6d\x95\xdb\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1");  // "既読情報生成用の領域が確保できません"
        return 0;
    }
    // A failed write is logged by WriteSysFile, but the built table is still in use, so 1 is
    // returned.
    WriteSysFile(kReadStatusFile, table_.FileImage());
    return 1;
}

int CSaveData::LoadReadStatus()
{
    platform::InputFile file;
    // With no file, the table is built from the scripts and written.
    if (!file.Open(SysPath(kReadStatusFile))) return BuildReadStatus();
    std::vector<uint8_t> image;
    try {
        // An oversized file is reported and 0 returned, without a rebuild.
        if (file.Size() > kMaxFileBytes) throw std::bad_alloc();
        image.resize(static_cast<size_t>(file.Size()));
    } catch (const std::bad_alloc&) {
        ShowError("\x8a\xf9\x93\xc7\x8f\xee\x95\xf1\x93\x57\x8a\x4a\x97\x70\x82\xcc\x97\xcc\x88\xe6\x82\xaa\x8a\x6d\x95\xdb\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1");  // "既読情報展開用の領域が確保できません"
        return 0;
    }
    // A short read or an image that does not parse is rebuilt from the scripts instead.
    if (!file.Read(image.data(), image.size()) || !table_.Parse(std::move(image))) {
        g_errorLog.Format("%s does not hold together; it is built again", kReadStatusFile);
        return BuildReadStatus();
    }
    return 1;
}

int CSaveData::SaveReadStatus()
{
    // There is nothing to write until the table has been built or parsed.
    if (!table_.IsLoaded()) return 0;
    return WriteSysFile(kReadStatusFile, table_.FileImage()) ? 1 : 0;
}

void CSaveData::RemoveInterruptedWrites() const
{
    const auto isSysFile = [](std::string_view name) {
        // In "sys", only leftovers of these four names are removed. In "save", only leftovers of
        // File<N>.sav are removed.
        return name == kSystemFile || name == kSystemDamagedFile || name == kReadStatusFile || name == kSettingsFile;
    };
    const int removed = platform::RemoveInterruptedWrites(directory_ + "save", IsSaveFileName) +
                        platform::RemoveInterruptedWrites(directory_ + "sys", isSysFile);
    if (removed > 0) g_errorLog.Format("removed %d files left by writes that were cut short", removed);
}

std::string CSaveData::SavePath(int number) const
{
    // Save 3 is directory_ + "save\File3.sav".
    return directory_ + "save\\File" + std::to_string(number) + ".sav";
}

SaveHeader& CSaveData::HeaderSlot(int number)
{
    // Numbers outside 1 to kHeaderSlots - 1, including 0 and negatives, all share slot 0.
    return headerTable_[number > 0 && number < kHeaderSlots ? size_t(number) : 0];
}

void CSaveData::FillHeader(SaveSource source)
{
    if (!story_) return;
    SaveHeader header = MakeSaveHeader(story_->Context(), CurrentLocalTime());
    // Dialog saves get kDialogSaveColour and all other saves get 0. Every new header starts
    // unprotected.
    header.colour = source == SaveSource::Dialog ? kDialogSaveColour : 0;
    header.protect = 0;
    // SaveGame writes headerBlock_ as it stands, so FillHeader needs to run before it to give the
    // header the current time and context.
    EncodeSaveHeader(header, headerBlock_.data());
}

int CSaveData::SaveGame(const std::string& path)
{
    if (!story_) return 0;
    platform::CreateDirectories(directory_ + "save");  // a failure shows in the write
    ScriptContext& context = story_->Context();
    // Pictures are stored into the context before it is copied into the file.
    story_->StorePictures(context);
    // The thumbnail follows the encoded header fields inside the header block.
    MakeThumbnail(story_->SceneView(), headerBlock_.data() + SaveHeader::kSize);

    std::vector<uint8_t> file(kSaveFileSize);
    std::copy(headerBlock_.begin(), headerBlock_.end(), file.begin());
    // Layout: header block, then ScriptContext::Size() context bytes, then 4 little-endian bytes
    // per variable slot.
    uint8_t* state = file.data() + kSaveHeaderBlockSize;
    std::copy_n(context.Data(), ScriptContext::Size(), state);
    const VariableStore& variables = state_.Variables();
    for (int k = 0; k < VariableStore::kSlotCount; ++k)
        WriteLe32(state + ScriptContext::Size() + size_t(k) * 4, static_cast<uint32_t>(variables.Slot(k).value));
    // Only the part after the header block is scrambled, so ReadHeader can list saves without the
    // key.
    Scramble(false, saveKey_, state, kScrambledSize);

    if (!platform::WriteFileAtomic(path, file.data(), file.size())) {
        g_errorLog.Format("could not write %s; the previous save is kept", platform::ShownPath(path).c_str());
        return 0;
    }
    // The read status is written with every successful save, so the two stay in step.
    SaveReadStatus();
    return 1;
}

int CSaveData::LoadGame(const std::string& path)
{
    if (!story_) return 0;
    platform::InputFile file;
    std::vector<uint8_t> bytes(kSaveFileSize);
    // Files shorter than a full save are refused before anything is decoded.
    if (!file.Open(path) || file.Size() < kSaveFileSize || !file.Read(bytes.data(), bytes.size())) return 0;
    uint8_t* state = bytes.data() + kSaveHeaderBlockSize;
    Scramble(true, saveKey_, state, kScrambledSize);

    auto loaded = std::make_unique<ScriptContext>();
    loaded->Load(state);
    // The context, script and line are all checked on a separate object, so a refused save leaves
    // the running game untouched.
    if (!IsLoadableContext(*loaded)) {
        g_errorLog.Format("%s holds a story out of range; it is not loaded", platform::ShownPath(path).c_str());
        return 0;
    }
    const std::string scriptName(loaded->ScriptName());
    std::string text;
    if (!state_.ReadScript(scriptName, text)) return 0;
    ScriptLines lines;
    LabelTable labels;
    PrescanScript(text, lines, labels);
    const int32_t lineIndex = loaded->LineIndex();
    // A line index equal to the line count is accepted, meaning the story resumes at the script's
    // end.
    if (lineIndex > lines.Count()) {
        g_errorLog.Format("%s continues past the end of %s; it is not loaded", platform::ShownPath(path).c_str(), scriptName.c_str());
        return 0;
    }

    // Everything checked: the running game is replaced from here on.
    std::copy_n(bytes.begin(), kSaveHeaderBlockSize, headerBlock_.begin());
    ScriptContext& context = story_->Context();
    context.Load(state);
    const uint8_t* values = state + ScriptContext::Size();
    // Global slots are skipped, so values held in the system data are never overwritten by an
    // older save.
    for (int k = 0; k < VariableStore::kSlotCount; ++k)
        if (!VariableStore::IsGlobalName(state_.Variables().Slot(k).name))
            state_.SetVariableSlot(k, static_cast<int32_t>(ReadLe32(values + size_t(k) * 4)));
    // The script text is loaded before the line index is set. The read status hears of the new
    // position before the story is rebuilt from the context.
    state_.LoadScriptText(context, scriptName, text);
    context.SetLineIndex(lineIndex);
    state_.ReadStatus().OnPositionChanged(context);
    story_->Rebuild(context);
    return 1;
}

int CSaveData::ReadHeader(const std::string& path, uint8_t* out) const
{
    platform::InputFile file;
    // Only the header block is read, so a short or missing file gives 0.
    return file.Open(path) && file.Size() >= kSaveHeaderBlockSize && file.Read(out, kSaveHeaderBlockSize) ? 1 : 0;
}

int CSaveData::RewriteHeader(const std::string& path, const uint8_t* block) const
{
    std::vector<uint8_t> bytes;
    // The whole file is read again, so everything after the header is written back unchanged.
    if (!platform::ReadWholeFile(path, bytes, kMaxFileBytes) || bytes.size() < kSaveHeaderBlockSize) return 0;
    std::copy_n(block, kSaveHeaderBlockSize, bytes.begin());
    return platform::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int CSaveData::StoreListedHeader(int number)
{
    const std::string path = SavePath(number);
    std::array<uint8_t, kSaveHeaderBlockSize> block;
    if (!ReadHeader(path, block.data())) return 0;
    // PutListedFields writes the slot's listed fields into the block read from disk, and the block
    // then goes back into the same file.
    PutListedFields(HeaderSlot(number), block.data());
    return RewriteHeader(path, block.data());
}
