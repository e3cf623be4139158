// A development install for tests that run the game: a script archive holding the four
// tables start-up reads, four empty archives, all in a temporary folder, and the
// registry values naming them, in a registry store of its own.
#pragma once
#include <string>

#include "platform/Registry.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/resources/ArchiveFixture.h"

class TestInstall {
public:
    TestInstall()
    {
        platform::RegistryStore store;
        constexpr auto root = platform::RegistryRoot::CurrentUser;
        const std::string key = "Software\\Hollin\\Korvaldis_t";
        store.WriteString(root, key, "INSTALL_PATH", folder_.EngineFolder());
        for (const char* name : {"Script", "Pict", "Bgm", "Voice", "Se"}) {
            const std::string file = std::string(name) + ".arc";
            folder_.Write(file, file == "Script.arc" ? BuildStoredArchive(kScriptTables, "KORVALDIS")
                                                     : BuildArchiveHead({}, 0, "KORVALDIS"));
            store.WriteString(root, key, ToUpper(name) + "_ARC", folder_.Engine(file));
        }
        store.WriteDword(root, key, "INSTALL_TYPE", 0);
        store.WriteString(root, key, "MEDIA_TYPE", "TEST");
    }
    TestInstall(const TestInstall&) = delete;
    TestInstall& operator=(const TestInstall&) = delete;

    const TempFolder& folder() const { return folder_; }

private:
    inline static const std::vector<std::pair<std::string, std::string>> kScriptTables = {
        {"num.csv", "名前,初期値,最小値,最大値\r\nday,1,1,31\r\n"},
        {"iconlist.csv", "番号,キー,画像\r\n1,star,icon_star.bmp\r\n"},
        {"highlight.csv", "画像,マスク\r\n"},
        {"name_plate.csv", "名前,x,y\r\n"},
    };

    static std::string ToUpper(std::string text)
    {
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
        return text;
    }

    TempFolder folder_;
    ScopedEnvironment registry_{"MIRTH_REGISTRY_DIR", folder_.Native("registry")};
};
