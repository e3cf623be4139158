/*
 * Decides where the installer's configuration comes from, in a fixed order of preference: data
 * packed behind the executable, then setup.ini in the folder, then InstInfo.txt for authoring. The
 * first source found wins, even when it turns out to be damaged.
 */
#include "install/data/ConfigSource.h"

#include "install/data/FindTrailer.h"
#include "install/data/SetupIni.h"
#include "platform/Files.h"

const char* const kDamagedSetupText = "Setup\x8f\xee\x95\xf1\x82\xaa\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";  // "Setup情報が壊れています。"
const char* const kAbortCaption = "\x92\x86\x92\x66";  // "中断"

StartConfig ChooseConfigSource(std::string_view exePath, std::string_view folder)
{
    StartConfig start;
    // Once a trailer is found, a damaged packed index still selects Packed with damaged set;
    // setup.ini is not tried as a fallback.
    if (const auto trailer = FindTrailer(exePath)) {
        start.source = ConfigSource::Packed;
        start.damaged = ReadPackedIndex(exePath, *trailer, start.index, start.text) != kPackedOk;
        return start;
    }
    const std::string ini = std::string(folder) + "setup.ini";
    if (platform::FileExists(ini)) {
        start.source = ConfigSource::SetupIni;
        start.damaged = !ReadSetupIni(ini, start.text);
        return start;
    }
    if (platform::FileExists(std::string(folder) + "InstInfo.txt"))
        start.source = ConfigSource::Authoring;
    return start;
}
