// The authoring mode on recording forms: the menu's texts, each action with its progress
// and closing box, and the failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "install/data/AuthoringMode.h"
#include "install/data/FindTrailer.h"
#include "install/data/PackedIndex.h"
#include "tests/common/TempFolder.h"
#include "tests/install/ElfFixture.h"

namespace {

// Stands in for the installer's forms: every menu, progress state, close and report is kept in
// order for the tests, and Choose answers every menu with `answer`.
class RecordingForms : public platform::InstallerForms {
public:
    // Left at -1, the menu counts as aborted: Run() returns 0 with no progress, no report and no
    // setup written, as the first test checks.
    int answer = -1;
    std::vector<platform::ChoiceForm> menus;
    std::vector<platform::ProgressState> progress;
    int closes = 0;
    std::vector<std::pair<std::string, std::string>> reports;  // text, caption

    int Choose(const platform::ChoiceForm& form) override
    {
        menus.push_back(form);
        return answer;
    }
    void ShowProgress(const platform::ProgressState& state) override { progress.push_back(state); }
    void CloseProgress() override { ++closes; }
    void Report(std::string_view text, std::string_view caption) override { reports.emplace_back(text, caption); }

    // Whether the progress form showed `caption` with a label beginning with `label`.
    bool ShowedProgress(const std::string& caption, const std::string& label) const
    {
        // A prefix match, so a label followed by a changing name or count still matches; an empty
        // `label` matches any state with the caption.
        for (const auto& state : progress)
            if (state.caption == caption && state.label.compare(0, label.size(), label) == 0)
                return true;
        return false;
    }
};

class AuthoringMode : public ::testing::Test {
protected:
    // Each test starts from an ELF image named install, a configuration whose [FILES] list names
    // data.bin, and 3000 bytes of that file.
    void SetUp() override
    {
        folder.Write("install", ElfImage());
        folder.WriteText("InstInfo.txt", "[TITLE]\r\nDemo\r\n[FILES]\r\n1,0,data.bin,\r\n");
        folder.WriteText("data.bin", std::string(3000, 'x'));
    }

    int Run()
    {
        AuthoringSetup setup{folder.Engine("install"), folder.EngineFolder(), 7, {}};
        // The wizard is replaced by a hook that keeps the parsed title and returns 5, so the
        // install check test can see the configuration it got and that its result becomes Run()'s.
        setup.installCheck = [this](const SetupConfig& config) {
            checkedTitle = config.title;
            return 5;
        };
        return RunAuthoringMode(forms, setup);
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(folder.Native(name)); }

    TempFolder folder;
    RecordingForms forms;
    std::string checkedTitle;
};

TEST_F(AuthoringMode, MenuShowsItsTextsAndItsAbortEndsTheProgram)
{
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(forms.menus.size(), 1u);
    const platform::ChoiceForm& menu = forms.menus[0];
    EXPECT_EQ(menu.caption, "インストーラーシステム");
    EXPECT_EQ(menu.group, "インストーラ・セットアップメニュー");
    EXPECT_EQ(menu.choices, (std::vector<std::string> {"インストールチェック", "セットアップ情報付きsetup.exeの作成",
                                                       "完全パック型setup.exeの作成", "インストール情報の暗号化"}));
    EXPECT_EQ(menu.ticked, 0);
    EXPECT_EQ(menu.acceptText, "続行");
    EXPECT_EQ(menu.rejectText, "中断");
    EXPECT_TRUE(forms.progress.empty());
    EXPECT_TRUE(forms.reports.empty());
    EXPECT_FALSE(Exists("setup"));
}

TEST_F(AuthoringMode, InstallCheckRunsTheWizardOnTheParsedConfiguration)
{
    forms.answer = 0;
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(checkedTitle, "Demo");
    EXPECT_TRUE(forms.ShowedProgress("起動中", "セットアップの準備中"));
    EXPECT_GE(forms.closes, 1);
    EXPECT_TRUE(forms.reports.empty());
}

TEST_F(AuthoringMode, BuildsReportWithTheBuiltName)
{
    for (int answer : {1, 2}) {
        // A fresh recorder per round keeps the first round's menus, progress and report out of the
        // second round's checks.
        forms = RecordingForms();
        forms.answer = answer;
        EXPECT_EQ(Run(), 0) << answer;
        EXPECT_TRUE(forms.ShowedProgress("セットアップ作成中", "準備中...")) << answer;
        EXPECT_TRUE(forms.ShowedProgress("セットアップ作成中", "作成中...")) << answer;
        // Only the fully packed build packs the file, and its progress names it.
        EXPECT_EQ(forms.ShowedProgress("セットアップ作成中", "data.bin("), answer == 2) << answer;
        ASSERT_EQ(forms.reports.size(), 1u);
        EXPECT_EQ(forms.reports[0].first, "Setup.exeの作成が終了しました。\n" + folder.EngineFolder() + "setup");
        EXPECT_EQ(forms.reports[0].second, "終了");
        // The built setup must end in a readable trailer and packed index; the index names
        // data.bin only for answer 2, the fully packed build.
        const auto trailer = FindTrailer(folder.Engine("setup"));
        ASSERT_TRUE(trailer);
        PackedIndex index;
        std::string text;
        ASSERT_EQ(ReadPackedIndex(folder.Engine("setup"), *trailer, index, text), kPackedOk);
        EXPECT_EQ(index.names.size(), answer == 2 ? 1u : 0u);
    }
}

TEST_F(AuthoringMode, WritesSetupIni)
{
    forms.answer = 3;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Exists("setup.ini"));
    ASSERT_EQ(forms.reports.size(), 1u);
    EXPECT_EQ(forms.reports[0], std::make_pair(std::string("Setup.iniの作成が終了しました。"), std::string("終了")));
}

TEST_F(AuthoringMode, FailuresEndWithTheirBox)
{
    forms.answer = 2;
    // Without the install image there is nothing to build setup from, so choice 2 ends with exit
    // code 1 and the abort box.
    std::filesystem::remove(folder.Native("install"));
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(forms.reports.size(), 1u);
    EXPECT_EQ(forms.reports[0], std::make_pair(std::string("Setup.exeの作成に失敗しました。"), std::string("中断")));
    EXPECT_GE(forms.closes, 2);  // the start-up form and the build's

    forms = RecordingForms();
    forms.answer = 1;
    // With InstInfo.txt gone the configuration can't be read; the report carries the reading error
    // and no setup file is left.
    std::filesystem::remove(folder.Native("InstInfo.txt"));
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(forms.reports.size(), 1u);
    EXPECT_NE(forms.reports[0].first.find("cannot read"), std::string::npos);
    EXPECT_EQ(forms.reports[0].second, "中断");
    EXPECT_FALSE(Exists("setup"));
}

}  // namespace
