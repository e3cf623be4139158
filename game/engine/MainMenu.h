// The game's menu bar (menu 115): command ids, captions with their mnemonics, and the
// places of the commands; the platform window shows it and sends WM_COMMAND back.
#pragma once
#include <vector>

#include "platform/Host.h"

namespace menu_command {
inline constexpr UINT kScreenWindow = 40015;
inline constexpr UINT kScreenFull = 40016;
inline constexpr UINT kMessageSkip = 40010;
inline constexpr UINT kEffectSkip = 40040;
inline constexpr UINT kSkipUnread = 40041;
inline constexpr UINT kChoiceFollow = 40042;
inline constexpr UINT kVersion = 40046;
inline constexpr UINT kExit = 40047;
inline constexpr UINT kAutoMode = 40076;
inline constexpr UINT kDuckMusic = 40082;
inline constexpr UINT kConfig = 40087;
inline constexpr UINT kTitle = 40088;
inline constexpr UINT kSave = 40102;
inline constexpr UINT kLoad = 40103;
inline constexpr UINT kShowWindow = 40104;
}  // namespace menu_command

// Every command unchecked and enabled; start-up sets the checks from the system data.
std::vector<platform::MenuEntry> BuildMainMenu();
