// Where the installer takes its configuration from at start: its own packed data, a
// setup.ini beside it, authoring when only InstInfo.txt is there, else nothing.
#pragma once
#include <string>
#include <string_view>

#include "install/data/PackedIndex.h"

enum class ConfigSource { Packed, SetupIni, Authoring, Empty };

struct StartConfig {
    ConfigSource source = ConfigSource::Empty;
    // Packed data or setup.ini that cannot be read: "Setup情報が壊れています。", caption "中断".
    bool damaged = false;
    std::string text;
    PackedIndex index;  // filled for ConfigSource::Packed
};

// `folder` is the current folder in engine form, ending with a backslash.
StartConfig ChooseConfigSource(std::string_view exePath, std::string_view folder);

// "Setup情報が壊れています。" and its caption "中断".
extern const char* const kDamagedSetupText;
extern const char* const kAbortCaption;
