#include "install/wizard/InstallRecord.h"

#include <cstdint>

#include "install/data/ParseSetupConfig.h"
#include "platform/Files.h"

const char* const kInstallRecordName = "install.rec";

namespace {

constexpr std::string_view kHeader = "MIRTH INSTALL RECORD 1";
constexpr size_t kMaxRecordSize = size_t{16} << 20;

std::string RecordPath(std::string_view installFolder)
{
    return std::string(installFolder) + "\\" + kInstallRecordName;
}

}  // namespace

bool WriteInstallRecord(std::string_view installFolder, const InstallRecord& record)
{
    std::string text = std::string(kHeader) + "\r\n";
    for (const std::string& file : record.files)
        text += "F " + file + "\r\n";
    for (const std::string& folder : record.folders)
        text += "D " + folder + "\r\n";
    return platform::WriteFileAtomic(RecordPath(installFolder), text.data(), text.size());
}

bool ReadInstallRecord(std::string_view installFolder, InstallRecord& record)
{
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(RecordPath(installFolder), bytes, kMaxRecordSize))
        return false;
    return ParseInstallRecord({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, record);
}

bool ParseInstallRecord(std::string_view text, InstallRecord& record)
{
    const std::vector<std::string_view> lines = SplitConfigLines(text);
    if (lines.empty() || lines[0] != kHeader)
        return false;
    InstallRecord parsed;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty())
            continue;
        if (line.size() < 3 || line[1] != ' ' || (line[0] != 'F' && line[0] != 'D') ||
            !platform::IsConfinedRelativePath(line.substr(2)))
            return false;
        (line[0] == 'F' ? parsed.files : parsed.folders).emplace_back(line.substr(2));
    }
    record = std::move(parsed);
    return true;
}
