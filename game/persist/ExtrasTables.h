// The content lists of the gallery, the music room and the scene replay, read at start-up
// from "extra_cg.csv", "extra_bgm.csv" and "extra_mem.csv" of the script archive, and the
// rules that unlock their entries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CGameState;
class CKeyValueTable;
struct SystemData;

struct CgImage {
    std::string name;  // without extension
    int32_t type = 0;  // 0 cross-fade in, 1 cross-fade in then pan
    int32_t x = 0;
    int32_t y = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t time = 1000;
};

struct ExtraScene {
    std::string script;     // without extension
    std::string reference;  // a variable name or a number; 1 unlocks
};

struct ExtrasTables {
    // More entries than this in one table are ignored: a count from a damaged table must
    // not make the game loop for ever.
    static constexpr int kMaxEntries = 1024;
    static constexpr size_t kMaxCgImages = 10;

    std::vector<std::vector<CgImage>> cg;
    std::vector<std::string> bgm;
    std::vector<ExtraScene> scenes;
};

void ParseCgTable(CKeyValueTable& table, ExtrasTables& out);
void ParseBgmTable(CKeyValueTable& table, ExtrasTables& out);
void ParseSceneTable(CKeyValueTable& table, ExtrasTables& out);

// Loads the three tables in order from the script archive; each must load for the next to
// be read. 0 after the message box of the first that failed ("ERROR").
int LoadExtras(const CArchive& scriptArchive, ExtrasTables& out);

// A gallery entry is unlocked once one of its pictures (name + ".bmp" in the picture
// archive) has been seen.
bool IsCgUnlocked(const std::vector<CgImage>& entry, const CArchive* pictArchive, const SystemData& system);
// A scene is unlocked when its reference stands for exactly 1.
bool IsSceneUnlocked(const ExtraScene& scene, const CGameState& state);
