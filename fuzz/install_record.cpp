// Parses an arbitrary install record: whatever it accepts names only paths inside the folder,
// and for shortcuts and menu folders only absolute paths without "..".
#include <cstdint>
#include <string_view>

#include "install/wizard/InstallRecord.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallRecord record;
    if (!ParseInstallRecord({reinterpret_cast<const char*>(data), size}, record))
        return 0;
    for (const auto* names : {&record.files, &record.folders})
        for (const std::string& name : *names)
            if (!platform::IsConfinedRelativePath(name))
                __builtin_trap();
    for (const auto* paths : {&record.shortcuts, &record.menuFolders})
        for (const std::string& path : *paths)
            if (path.size() < 2 || path.front() != '\\' || !platform::IsConfinedRelativePath(path.substr(1)))
                __builtin_trap();
    return 0;
}
