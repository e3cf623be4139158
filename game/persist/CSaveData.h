// What the game keeps on disk: saved games ("save\File<N>.sav"), the system data
// ("sys\system.dat") and the read-status table ("sys\kidoku.dat") under the game
// directory, with the header of the save at hand, the save list's headers and the player's
// position in the read-status table. Created with the application; files are replaced
// whole, and a failed write keeps the old file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/persist/SaveHeader.h"
#include "game/persist/SavedStory.h"
#include "game/persist/ReadPosition.h"
#include "game/persist/ReadStatusTable.h"
#include "game/persist/SystemData.h"

class CArchive;
class CGameState;

class CSaveData {
public:
    // No file the game reads here may make it allocate more than this.
    static constexpr uint64_t kMaxFileBytes = 256u << 20;

    // The whole of a save file: header, thumbnail, then the scrambled state record and
    // the 2000 variable values.
    static constexpr size_t kSaveFileSize = 111716;
    static constexpr size_t kScrambledSize = kSaveFileSize - kSaveHeaderBlockSize;
    static constexpr int kHeaderSlots = 1024;
    // Row colour of a save made from the save dialog.
    static constexpr uint32_t kDialogSaveColour = 0xB4DCDC;
    // What the player is told when a save could not be written (caption "ERROR").
    static constexpr const char* kSaveFailed = "\x95\xdb\x91\xb6\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd";  // "保存に失敗しました"
    // What the player is told when a save could not be loaded, with its caption.
    static constexpr const char* kLoadRefused = "\x83\x66\x81\x5b\x83\x5e\x82\xaa\x91\x49\x91\xf0\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1";  // "データが選択されていません"
    static constexpr const char* kLoadRefusedCaption = "\x8c\x78\x8d\x90\x81\x49";  // "警告！"

    enum class SaveSource { Dialog, InGameScreen };

    // Both are kept by reference and outlive this object. Names in the read-status file are
    // scrambled with `readStatusKey`.
    CSaveData(CGameState& state, const CArchive& scriptArchive, std::string readStatusKey);

    // The install folder in engine form, ending with a backslash.
    void SetGameDirectory(std::string directory) { directory_ = std::move(directory); }
    const std::string& GameDirectory() const { return directory_; }

    // Scrambles the state part of save files.
    void SetSaveKey(std::string key) { saveKey_ = std::move(key); }
    // The running story that saves are made of and loads replace; null while none runs.
    void UseStory(SavedStory* story) { story_ = story; }

    // Removes from "save" and "sys" the temporary files that writes of the game's own
    // files left when the program was killed during them. For the start, before any write.
    void RemoveInterruptedWrites() const;

    // "save\File<N>.sav" under the game directory.
    std::string SavePath(int number) const;
    // The header of a new save of the running story: now, its scene title and the current
    // window's text; the dialog's saves get their row colour, the in-game screen's none.
    void FillHeader(SaveSource source);
    // Writes the header block, the running story's record and the variables; the old file
    // stays until the new one is complete. 0 when there is no story or nothing was written
    // (the caller then shows kSaveFailed). The read-status file follows a save.
    int SaveGame(const std::string& path);
    // Reads, decodes and checks the whole file before anything changes: a file that cannot
    // be read, is short, or holds a field out of range, a missing script or a line past
    // its end is refused (0) and the game stays as it was. Otherwise the record, the
    // non-"G_" variables and the script are replaced and the story rebuilt. 1 on success.
    int LoadGame(const std::string& path);
    // The header block of a save file; 0 when it cannot be read whole.
    int ReadHeader(const std::string& path, uint8_t* out) const;
    // Replaces the header block of an existing save, the rest unchanged; 0 when the file
    // is missing, short or cannot be written.
    int RewriteHeader(const std::string& path, const uint8_t* block) const;
    // Writes the comment, colour and protect mark of the save list's header of `number`
    // into that save's file, the rest of the file unchanged; 0 when the file is missing or
    // cannot be read or written.
    int StoreListedHeader(int number);
    // Header and thumbnail of the save at hand: filled before a save, read by a load.
    std::array<uint8_t, kSaveHeaderBlockSize>& HeaderBlock() { return headerBlock_; }
    SaveHeader Header() const { return DecodeSaveHeader(headerBlock_.data()); }
    // The save list's header of save number `number` (1 to 1023; other numbers share slot 0).
    SaveHeader& HeaderSlot(int number);

    SystemData& System() { return system_; }
    // Reads system.dat and hands the "G_" values to the variables. A missing file gives the
    // defaults; a damaged one is kept as system.dat.damaged and replaced at once by what
    // could be saved of it (every field in range; the defaults when its length is wrong),
    // and the player is told once. Returns 1.
    int LoadSystemData();
    // Takes the "G_" values from the variables and writes system.dat; 0 when it could not be
    // written, or when nothing was loaded that could be saved.
    int SaveSystemData();
    // The defaults and the speaker table from name.csv; with keepProgress the unlock flags,
    // the ending and started flags, the save sort order and the "G_" values stay.
    void ResetSystemData(SystemData& record, bool keepProgress);

    // Reads kidoku.dat, building it when it is missing or does not hold together. 0 when
    // there is no table afterwards (its box shown).
    int LoadReadStatus();
    int SaveReadStatus();
    // A fresh table from the script archive, written at once. 0 when it could not be made.
    int BuildReadStatus();
    ReadStatusTable& ReadStatus() { return table_; }
    ReadPosition& Position() { return position_; }

private:
    std::string SysPath(const char* name) const { return directory_ + "sys\\" + name; }
    // Reads a whole entry of the script archive; false when missing, unreadable or too big.
    bool ReadScriptEntry(const std::string& name, std::vector<uint8_t>& out, bool& tooBig) const;
    std::vector<uint32_t> CountAllKeywords(std::vector<std::string>& names) const;
    bool WriteSysFile(const char* name, const std::vector<uint8_t>& bytes) const;
    // The speaker table of `record` from name.csv, or its box when that is missing.
    void LoadSpeakers(SystemData& record) const;
    // Keeps `damaged` (null when it could not be read) aside, writes the mended record, logs
    // `what` was done and shows the player's box, the first time only.
    void ReportDamagedSystemData(const std::vector<uint8_t>* damaged, const std::string& what);

    CGameState& state_;
    const CArchive& scriptArchive_;
    std::string directory_;
    std::string saveKey_;
    SavedStory* story_ = nullptr;
    std::array<uint8_t, kSaveHeaderBlockSize> headerBlock_{};
    std::vector<SaveHeader> headerTable_ = std::vector<SaveHeader>(kHeaderSlots);
    SystemData system_;
    // Set once system.dat was loaded, so a start-up that failed earlier never overwrites it.
    bool systemLoaded_ = false;
    bool systemDamageShown_ = false;
    ReadStatusTable table_;
    ReadPosition position_;
};
