// The authoring builds: the installer itself with the configuration, the page pictures
// and, for a fully packed build, every file to install appended behind it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/data/ProgressFormModel.h"
#include "install/data/SetupConfig.h"
#include "install/data/TextBlock.h"

struct PackedListEntry {
    std::string name;
    bool compressed = true;
};

struct PackedList {
    std::vector<PackedListEntry> entries;
    size_t pictureCount = 0;  // page pictures and animations at the head
};

enum BuildResult {
    kBuildDone = 0,
    kBuildCannotCreate = 1,  // the running executable or the output cannot be opened
    kBuildNoConfig = 2,      // InstInfo.txt cannot be read
    kBuildUnreadable = 3,    // a listed file cannot be read
    kBuildBadName = 4,       // a name leaves the setup's folder
    kBuildTooLarge = 5,      // a file to compress is larger than an installer expands
};

struct BuildOutcome {
    BuildResult result = kBuildDone;
    std::string subject;  // the name at fault
};

// Page pictures (pages 1 to 10, picture before animation, each file once), then for a
// fully packed build the sources of "[FILES]" with folders walked. Names that would leave
// `folder` are refused.
BuildOutcome MakePackedList(const SetupConfig& config, std::string_view folder, bool fullPack, PackedList& list);

// The built installer's name beside the configuration.
constexpr const char* kBuiltSetupName = "setup";

// Writes `folder`setup: the image of `exePath` (without packed data it may carry), then
// the packed data. `folder` ends with a backslash and holds InstInfo.txt.
BuildOutcome BuildSetupExe(std::string_view exePath, std::string_view folder, const SetupConfig& config,
                           bool fullPack, KeyByteSource& keys, ProgressFormModel& progress);

// The texts of the closing reports.
std::string BuildReportText(bool succeeded);
std::string IniReportText(bool succeeded);
std::string ReportCaption(bool succeeded);
