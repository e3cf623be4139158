// Feeds the files the game reads at start-up; the first byte picks which one the rest is.
// product.ini: every setting ends up non-empty. setting.ini: the switch is read as on or
// off, and the key=value table written back reads to the same entries. The install
// information: a store file in a fresh temporary folder of this process, read as the game
// reads it, gives values no longer than the game's buffers or nothing at all.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/TemporaryFolder.h"
#include "game/engine/InstallInfo.h"
#include "game/engine/ProductDefinition.h"
#include "game/engine/SkipMoviesSetting.h"
#include "game/resources/CKeyValueTable.h"
#include "platform/Registry.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"

namespace {

void ProductIni(platform::MemoryFileSystem& files, const std::string& text)
{
    files.Mount("product.ini", text);
    const ProductDefinition product = LoadProductDefinition("product.ini");
    for (const std::string* field : {&product.title, &product.windowClass, &product.appMutex, &product.menuMutex,
                                     &product.registryKey, &product.archiveKey, &product.saveKey,
                                     &product.readStatusKey})
        if (field->empty()) std::abort();
}

void SettingIni(platform::MemoryFileSystem& files, const std::string& text)
{
    files.Mount("game\\sys\\setting.ini", text);
    const int skip = ReadSkipMoviesSetting("game\\");
    if (skip != 0 && skip != 1) std::abort();

    CKeyValueTable table;
    table.Parse(text.data(), text.size());
    CKeyValueTable again;
    if (!table.Save("copy.ini") || !again.LoadFile("copy.ini", nullptr) || again.Entries() != table.Entries())
        std::abort();
}

void InstallInformation(const std::string& text)
{
    static const FuzzTemporaryFolder folder;
    std::ofstream(folder.path + "/HKEY_CURRENT_USER.reg", std::ios::binary | std::ios::trunc) << text;
    InstallInfo info;
    if (!ReadInstallInfo(platform::RegistryStore(folder.path), info)) return;
    for (const std::string* value : {&info.installPath, &info.pictArc, &info.scriptArc, &info.bgmArc,
                                     &info.voiceArc, &info.seArc, &info.mediaType})
        if (value->size() > 259) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    platform::MemoryFileSystem files;
    platform::HeadlessHost host;
    host.UseFiles(files);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: ProductIni(files, text); break;
    case 1: SettingIni(files, text); break;
    default: InstallInformation(text); break;
    }
    return 0;
}
