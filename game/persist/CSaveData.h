// What the game keeps on disk beside the story: the system data ("sys\system.dat") and the
// read-status table ("sys\kidoku.dat") under the game directory, with the player's position
// in the table. Created with the application; files are replaced whole, and a failed write
// keeps the old file and is logged.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/persist/ReadPosition.h"
#include "game/persist/ReadStatusTable.h"
#include "game/persist/SystemData.h"

class CArchive;
class CGameState;

class CSaveData {
public:
    // No file the game reads here may make it allocate more than this.
    static constexpr uint64_t kMaxFileBytes = 256u << 20;

    // Both are kept by reference and outlive this object. Names in the read-status file are
    // scrambled with `readStatusKey`.
    CSaveData(CGameState& state, const CArchive& scriptArchive, std::string readStatusKey);

    // The install folder in engine form, ending with a backslash.
    void SetGameDirectory(std::string directory) { directory_ = std::move(directory); }
    const std::string& GameDirectory() const { return directory_; }

    SystemData& System() { return system_; }
    // Reads system.dat and hands the "G_" values to the variables; a missing, short, long or
    // damaged file gives the defaults instead. Returns 1.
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

    CGameState& state_;
    const CArchive& scriptArchive_;
    std::string directory_;
    SystemData system_;
    // Set once system.dat was loaded, so a start-up that failed earlier never overwrites it.
    bool systemLoaded_ = false;
    ReadStatusTable table_;
    ReadPosition position_;
};
