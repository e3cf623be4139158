/*
 * Stores InstInfo.txt as one scrambled text block in setup.ini and reads such a block back into
 * text.
 */
#include "install/data/SetupIni.h"

#include <vector>

#include "install/data/TextBlock.h"
#include "platform/Files.h"

bool WriteSetupIni(std::string_view folder, uint8_t key)
{
    std::vector<uint8_t> text;
    // `folder` is joined to the names as is, so it needs its own trailing separator; one byte
    // under the block limit leaves room for the closing zero MakeTextBlock adds.
    if (!platform::ReadWholeFile(std::string(folder) + "InstInfo.txt", text, kMaxTextBlockLength - 1))
        return false;
    const std::vector<uint8_t> block = MakeTextBlock(key, {reinterpret_cast<const char*>(text.data()), text.size()});
    return platform::WriteFileAtomic(std::string(folder) + "setup.ini", block.data(), block.size());
}

bool ReadSetupIni(std::string_view path, std::string& text)
{
    std::vector<uint8_t> bytes;
    size_t pos = 0;
    // The file limit is the block limit plus the five header bytes.
    return platform::ReadWholeFile(path, bytes, kMaxTextBlockLength + 5) &&
           ReadTextBlock(bytes.data(), bytes.size(), pos, text);
}
