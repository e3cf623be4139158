/*
 * Maps script keywords to their CommandInfo entries. kCommands lists the keywords. ByKeyword
 * builds, on its first call, a hash map from each keyword in lowered form to its entry, so
 * FindCommand can match without regard to case. The speaker-name entry sits outside kCommands, so
 * only CommandInfoFor returns it. Several keywords share the SceneEditNoEffect or NoEffect ids, so
 * for those ids CommandInfoFor gives the first such entry in table order.
 */
#include "game/script/CommandTable.h"

#include <string>
#include <unordered_map>

#include "platform/AsciiCase.h"

namespace {

using R = ScriptResult;
using C = CommandId;
// The maxArgs value given to keywords whose argument count is left open.
constexpr int kAny = 40;

// Kept out of kCommands, so FindCommand can never return it; CommandInfoFor hands it out for
// CommandId::SpeakerName. It gives NAME, has presentation work, and takes exactly one argument.
constexpr CommandInfo kSpeakerName{"\x96\xbc\x91\x4f", C::SpeakerName, R::NAME, true, 1, 1};  // "名前"

// Fields follow CommandInfo: keyword, id, result when nothing goes wrong, presentation flag,
// minArgs, maxArgs. For example, {"TW", ..., WAIT_TIME, true, 0, 1} takes no argument or one and
// gives WAIT_TIME. Keywords must stay distinct once lowered, because the map keeps only the first
// of two equal keys. "/WinFontColor" carries its slash as part of the keyword, so a lookup must
// pass the slash too. Entries that share an id are ordered with care, since CommandInfoFor stops
// at the first one.
constexpr CommandInfo kCommands[] = {
    // Control and variables
    {"If", C::If, R::NONE, false, 2, kAny},
    {"Jump", C::Jump, R::JUMPED, false, 1, 2},
    {"JumpR", C::JumpR, R::JUMPED, false, 1, 2},
    {"Return", C::Return, R::JUMPED, false, 0, 0},
    {"JumpClear", C::JumpClear, R::CONTINUE, false, 0, 0},
    {"Mov", C::Mov, R::CONTINUE, false, 2, 2},
    {"Add", C::Add, R::CONTINUE, false, 2, 2},
    {"Sub", C::Sub, R::CONTINUE, false, 2, 2},
    {"Mul", C::Mul, R::CONTINUE, false, 2, 2},
    {"Div", C::Div, R::CONTINUE, false, 2, 2},
    {"Mod", C::Mod, R::CONTINUE, false, 2, 2},
    {"Inc", C::Inc, R::CONTINUE, false, 1, 1},
    {"Dec", C::Dec, R::CONTINUE, false, 1, 1},
    {"Rnd", C::Rnd, R::CONTINUE, false, 3, 3},
    {"SyncStart", C::SyncStart, R::CONTINUE, false, 0, 0},
    {"SyncEnd", C::SyncEnd, R::CONTINUE, false, 1, 1},
    {"SceneSet", C::SceneSet, R::CONTINUE, false, 1, 1},
    // Text and message windows
    {"KW", C::KW, R::WAIT_CLICK, false, 0, 0},
    {"TW", C::TW, R::WAIT_TIME, true, 0, 1},
    {"CR", C::CR, R::CONTINUE, false, 0, 0},
    {"WinCurrent", C::WinCurrent, R::CONTINUE, true, 1, 1},
    {"WinFontColor", C::WinFontColor, R::CONTINUE, false, 3, 3},
    {"/WinFontColor", C::WinFontColorReset, R::CONTINUE, false, 0, 0},
    {"WinFontSize", C::WinFontSize, R::CONTINUE, false, 2, 2},
    {"WinNumber", C::WinNumber, R::CONTINUE, false, 1, 3},
    {"WinRubi", C::WinRubi, R::CONTINUE, false, 2, 2},
    {"WinFrame", C::WinFrame, R::WINDOW_REDRAW, true, 1, 1},
    {"WinClear", C::WinClear, R::WINDOW_REDRAW, true, 0, 0},
    {"WinPos", C::WinPos, R::WINDOW_REDRAW, true, 2, 2},
    {"WinSetPry", C::WinSetPry, R::WINDOW_REDRAW, true, 3, 3},
    {"WinDisplay", C::WinDisplay, R::CONTINUE, false, 1, 1},
    {"WinImage", C::WinImage, R::WINDOW_IMAGE, true, 1, 1},
    {"WaitIcon", C::WaitIcon, R::CONTINUE, false, 1, 1},
    {"SysLock", C::SysLock, R::CONTINUE, false, 1, 1},
    {"SystemIcon", C::SystemIcon, R::WINDOW_REDRAW, true, 1, 1},
    // Scene
    {"BgSet", C::BgSet, R::SCENE_EDIT, true, 1, 1},
    {"BgSetColor", C::BgSetColor, R::SCENE_EDIT, true, 3, 3},
    {"BgSetXY", C::BgSetXY, R::SCENE_EDIT, true, 2, 2},
    {"BgSetRate", C::BgSetRate, R::SCENE_EDIT, true, 1, 1},
    {"ChrSet", C::ChrSet, R::SCENE_EDIT, true, 2, 2},
    {"ChrSetXY", C::ChrSetXY, R::SCENE_EDIT, true, 3, 4},
    {"ChrSetPry", C::ChrSetPry, R::SCENE_EDIT, true, 5, 5},
    {"ChrDel", C::ChrDel, R::SCENE_EDIT, true, 1, 1},
    {"UpDate", C::UpDate, R::SCENE_COMMIT, true, 1, kAny},
    {"Effect", C::Effect, R::SCENE_COMMIT, true, 1, kAny},
    {"KirroEffect", C::KirroEffect, R::SCENE_COMMIT, true, 1, 2},
    {"Reversal", C::Reversal, R::SCENE_COMMIT, true, 1, 1},
    {"Rain", C::Rain, R::CONTINUE, true, 1, kAny},
    {"Snow", C::Snow, R::CONTINUE, true, 1, 2},
    {"Leaf", C::Leaf, R::CONTINUE, true, 1, kAny},
    {"RainPow", C::RainPow, R::CONTINUE, true, 1, 1},
    {"SnowPow", C::SnowPow, R::CONTINUE, true, 1, 1},
    {"SnowSpeed", C::SnowSpeed, R::CONTINUE, true, 1, 1},
    {"LeafPow", C::LeafPow, R::CONTINUE, true, 1, 1},
    {"CameraPosition", C::CameraPosition, R::CONTINUE, true, 3, 3},
    {"CameraDirection", C::CameraDirection, R::CONTINUE, true, 3, 3},
    {"WindDirection", C::WindDirection, R::CONTINUE, true, 3, 3},
    // Choices
    {"SltAdd", C::SltAdd, R::CONTINUE, false, 2, 3},
    {"SltDel", C::SltDel, R::CONTINUE, false, 1, 1},
    {"SltRun", C::SltRun, R::CHOICE, true, 0, 0},
    {"SltMaskAdd", C::SltMaskAdd, R::CONTINUE, false, 5, 5},
    {"SltMaskDel", C::SltMaskDel, R::CONTINUE, false, 1, 1},
    {"SltMaskSet", C::SltMaskSet, R::CONTINUE, true, 1, 1},
    {"SltMaskRun", C::SltMaskRun, R::MASK_CHOICE, true, 0, 0},
    // Sound and movie
    {"SndLoad", C::SndLoad, R::CONTINUE, false, 2, 2},
    {"SndPlay", C::SndPlay, R::SOUND, true, 2, 6},
    {"SndStop", C::SndStop, R::SOUND, true, 1, 3},
    {"MoviePlay", C::MoviePlay, R::SCENE_COMMIT, true, 1, 1},  // the story waits for the movie
    // Screens and story flow
    {"Date", C::Date, R::SCENE_COMMIT, true, 0, 1},
    {"PlayStart", C::PlayStart, R::SCENE_COMMIT, true, 0, 0},
    {"PlayEnd", C::PlayEnd, R::SCENE_COMMIT, true, 0, 0},
    {"TitleReturn", C::TitleReturn, R::WINDOW_REDRAW, true, 0, 0},
    // Recognised without effect
    {"RenderSet", C::RenderSet, R::RENDER_SET, false, 0, kAny},
    {"RenderUpdate", C::RenderUpdate, R::RENDER_UPDATE, false, 0, kAny},
    {"ChrSetParts", C::SceneEditNoEffect, R::SCENE_EDIT, false, 0, kAny},
    {"ChrMove", C::SceneEditNoEffect, R::SCENE_EDIT, false, 0, kAny},
    {"BgSetARGB", C::SceneEditNoEffect, R::SCENE_EDIT, false, 0, kAny},
    {"ChrSetARGB", C::SceneEditNoEffect, R::SCENE_EDIT, false, 0, kAny},
    {"RenderTarget", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"RenderInit", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"RenderCopy", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"RenderFlip", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjSetBg", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjSet", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjSetPos", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjSetARGB", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjDel", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjCopy", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjMove", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjPry", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"ObjSetCol", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"Face", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"WorldSize", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"Blur", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"Blur2", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"CursorSet", C::NoEffect, R::CONTINUE, false, 0, kAny},
    {"DateWin", C::NoEffect, R::CONTINUE, false, 0, kAny},
};

// A function-local static runs the lambda once, at the first lookup. C++ makes that initialisation
// happen only once even across threads. The stored pointers point into kCommands, which has static
// storage, so they stay valid for the whole program.
const std::unordered_map<std::string, const CommandInfo*>& ByKeyword()
{
    static const auto table = [] {
        std::unordered_map<std::string, const CommandInfo*> map;
        // emplace does not overwrite, so if two keywords lower to the same key, the earlier one
        // wins.
        for (const CommandInfo& info : kCommands) map.emplace(platform::LowerAsciiBytes(info.keyword), &info);
        return map;
    }();
    return table;
}

}  // namespace

const CommandInfo* FindCommand(std::string_view keyword)
{
    // Keywords are short; anything longer than the longest one cannot match.
    if (keyword.size() > 32) return nullptr;
    const auto& table = ByKeyword();
    // The key gets the same lowering as the map's keys, so "jump", "Jump" and "JUMP" all find the
    // Jump entry.
    const auto it = table.find(platform::LowerAsciiBytes(keyword));
    return it == table.end() ? nullptr : it->second;
}

// A linear search in table order. Unknown gets null because no entry carries it.
const CommandInfo* CommandInfoFor(CommandId id)
{
    if (id == CommandId::SpeakerName) return &kSpeakerName;
    for (const CommandInfo& info : kCommands)
        if (info.id == id) return &info;
    return nullptr;
}
