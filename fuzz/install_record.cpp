// Parses an arbitrary install record: whatever it accepts names only paths inside the folder.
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
    return 0;
}
