// A development install for tests that run the game: a script archive holding the
// tables start-up reads (and any scripts given), a picture archive of the pictures given,
// a music archive and a voice archive of the sounds given, an empty sound-effect archive,
// all in a temporary folder, and the registry values naming them, in a registry store of
// its own.
#pragma once
#include <string>

#include "platform/Registry.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/resources/ArchiveFixture.h"

class TestInstall {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;

    // `scripts` join the tables in the script archive (one of the same name as a table takes
    // its place: the archive keeps the last entry of a name); `pictures` fill the picture archive,
    // `music` the music archive, `voices` the voice archive.
    explicit TestInstall(const Files& scripts = {}, const Files& pictures = {}, const Files& music = {},
                         const Files& voices = {})
    {
        platform::RegistryStore store;
        constexpr auto root = platform::RegistryRoot::CurrentUser;
        const std::string key = "Software\\Hollin\\Korvaldis_t";
        store.WriteString(root, key, "INSTALL_PATH", folder_.EngineFolder());
        for (const char* name : {"Script", "Pict", "Bgm", "Voice", "Se"}) {
            const std::string file = std::string(name) + ".arc";
            Files content = file == "Script.arc" ? kScriptTables : file == "Pict.arc" ? pictures
                            : file == "Bgm.arc" ? music : file == "Voice.arc" ? voices : Files{};
            if (file == "Script.arc") content.insert(content.end(), scripts.begin(), scripts.end());
            folder_.Write(file, BuildStoredArchive(content, "KORVALDIS"));
            store.WriteString(root, key, ToUpper(name) + "_ARC", folder_.Engine(file));
        }
        store.WriteDword(root, key, "INSTALL_TYPE", 0);
        store.WriteString(root, key, "MEDIA_TYPE", "TEST");
    }
    TestInstall(const TestInstall&) = delete;
    TestInstall& operator=(const TestInstall&) = delete;

    const TempFolder& folder() const { return folder_; }

private:
    inline static const Files kScriptTables = {
        {"num.csv", "名前,初期値,最小値,最大値\r\nday,1,1,31\r\n"},
        {"iconlist.csv", "番号,キー,画像\r\n1,star,icon_star.bmp\r\n"},
        {"highlight.csv", "画像,マスク\r\n"},
        {"name_plate.csv", "名前,x,y\r\n"},
        {"name.csv", "赤,緑,青,名前\r\n255,255,255,主人公\r\n"},
        {"extra_cg.csv", "count=0\r\n"},
        {"extra_bgm.csv", "count=0\r\n"},
        {"extra_mem.csv", "count=0\r\n"},
        {"InstantChange.csv", "//\r\n"},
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
