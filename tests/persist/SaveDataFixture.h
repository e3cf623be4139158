// A script archive in a temporary folder that is also the game directory, a game state
// reading from it and the system files kept over both.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/persist/CSaveData.h"
#include "game/resources/CArchive.h"
#include "game/script/CGameState.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/TempFolder.h"
#include "tests/resources/ArchiveFixture.h"

using ArchiveFiles = std::vector<std::pair<std::string, std::string>>;

struct SaveDataFixture {
    static constexpr const char* kNumCsv = "name,init,min,max\r\nG_count,0,0,100\r\ncount,5,0,100\r\n";

    platform::HeadlessHost host;
    TempFolder folder;
    std::unique_ptr<CArchive> archive;
    std::unique_ptr<CGameState> state;
    std::unique_ptr<CSaveData> data;

    // A fresh program run over the same folder: archive, variables and system files anew.
    void Start(const ArchiveFiles& files)
    {
        folder.Write("Script.arc", BuildStoredArchive(files, "KEY"));
        archive = std::make_unique<CArchive>();
        archive->SetKey("KEY");
        archive->Open(folder.Engine("Script.arc").c_str());
        state = std::make_unique<CGameState>();
        state->UseScriptArchive(*archive);
        state->Variables().LoadDefinitions(kNumCsv);
        data = std::make_unique<CSaveData>(*state, *archive, "wren");
        data->SetGameDirectory(folder.EngineFolder());
        state->SetReadStatus(&data->Position());
    }

    bool Exists(const std::string& sysFile) const { return std::filesystem::exists(folder.Native("sys") / sysFile); }
    std::string Read(const std::string& sysFile) const { return folder.ReadText("sys/" + sysFile); }
    void Write(const std::string& sysFile, const std::string& bytes) const
    {
        std::filesystem::create_directories(folder.Native("sys"));
        folder.WriteText("sys/" + sysFile, bytes);
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : host.boxes().shown()) texts.push_back(box.text);
        return texts;
    }
};
