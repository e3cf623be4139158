// Everything that makes the installer install one particular product, parsed from the
// setup configuration text. Fields no section sets stay zero or empty.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "install/data/PagePicture.h"

struct SetupFileEntry {
    int32_t compressed = 0;   // 1: stored compressed in the packed data
    int32_t discIndex = 0;    // into discNames
    std::string source;       // relative to the installer's folder
    std::string destination;  // relative to the install folder; empty: as the source
};

struct SetupShortcut {
    std::string target;  // relative to the install folder
    std::string name;    // link name without extension
};

struct SetupPoint {
    int32_t left = 0;
    int32_t top = 0;
};

struct SetupSize {
    int32_t width = 0;
    int32_t height = 0;
};

struct SetupRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct SetupCheckBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t fontHeight = 0;
    int32_t fontColor = 0;  // 00BBGGRR
    std::string caption;
    std::string file;       // relative to the install folder; empty hides the box
};

enum PageLabelStyle : int32_t {
    kLabelBold = 1,
    kLabelItalic = 2,
    kLabelUnderline = 4,
    kLabelStrikeOut = 8,
};

struct SetupPageLabel {
    int32_t left = 0;
    int32_t top = 0;
    int32_t fontHeight = 0;
    int32_t fontColor = 0;
    int32_t style = 0;  // PageLabelStyle bits
    std::string text;
};

// A page picture or animation slot; pages naming the same value line share one.
struct SetupPictureSlot {
    std::string line;  // the value line that named it
    int32_t left = 0;
    int32_t top = 0;
    int32_t frameWidth = 0;   // animations only
    int32_t frameHeight = 0;  // animations only
    int32_t frameCount = 0;   // animations only
    std::string file;
    PagePicture picture;
};

constexpr int kSetupPageCount = 10;
constexpr int kSetupSlotCount = 10;

struct SetupPage {
    std::vector<SetupPageLabel> labels;
    std::optional<int> pictureSlot;
    std::optional<int> animationSlot;
};

enum class SetupRegistryRoot { None, CurrentUser, LocalMachine };

struct SetupRegistryValue {
    enum class Kind { String, Integer };
    std::string name;
    Kind kind = Kind::String;
    std::string text;
    int32_t number = 0;
};

struct SetupConfig {
    std::string title;
    std::vector<SetupFileEntry> files;
    std::vector<std::string> discNames;
    std::vector<SetupShortcut> desktopShortcuts;
    std::string startMenuFolder;
    std::vector<SetupShortcut> startMenuShortcuts;

    SetupSize installFormSize;
    SetupSize uninstallFormSize;
    SetupPoint installButtonPos;
    SetupPoint uninstallButtonPos;
    SetupPoint folderPos;
    SetupPoint optionPos;
    SetupPoint uninstallOptionPos;
    SetupRect installProgressBar;
    SetupRect uninstallProgressBar;

    int32_t installColor = 0;
    int32_t installProgressColor = 0;
    int32_t uninstallColor = 0;
    int32_t uninstallProgressColor = 0;

    SetupCheckBox readmeCheckBox;
    SetupCheckBox execCheckBox;

    std::string installDirName;
    std::optional<double> installSize;  // bytes
    std::string productKey;             // "[REG_HOME]" text; empty when not given
    bool uninstallOptionShown = false;

    std::array<SetupPage, kSetupPageCount> pages;
    std::vector<SetupPictureSlot> pictureSlots;    // at most kSetupSlotCount
    std::vector<SetupPictureSlot> animationSlots;  // at most kSetupSlotCount

    SetupRegistryRoot freeRegistryRoot = SetupRegistryRoot::None;
    std::string freeRegistryKey;  // "[WRITE_REG_KEY]" text
    std::vector<SetupRegistryValue> freeRegistryValues;
};
