// The options form on Qt's offscreen platform: what a view becomes, what the player's
// actions report, and that only the game closes the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/dialogs/DesktopOptionForm.h"

namespace platform {
namespace {

// Control fills the fields every test control shares. Text and tooltip are converted to Shift-JIS,
// and the tooltip is the text followed by "の設定です。". For the check box "影付き" that gives
// "影付きの設定です。", which the test reads back from the QCheckBox as UTF-8.
OptionControl Control(OptionControlKind kind, int id, const char* text, int row)
{
    OptionControl control;
    control.kind = kind;
    control.id = id;
    control.text = Utf8ToSjis(text);
    control.tooltip = Utf8ToSjis(std::string(text) + "の設定です。");
    control.row = row;
    return control;
}

// View builds two tabs with the second one selected, and one button, 1030, which is also the
// cancel button. Its page has five controls in rows 0 to 4: check box 10, track bar 11 (maximum
// 10, value 3), edit box 12 holding "7", list 13 with one red item, and a 2x1 picture 14. The test
// finds them as a QTabBar with count 2 and index 1, a QSlider at 3, a QLineEdit and a QTreeWidget.
OptionFormView View()
{
    OptionFormView view;
    view.caption = Utf8ToSjis("オプション設定");
    view.tabs = {Utf8ToSjis("フォント"), Utf8ToSjis("メッセージ")};
    view.selectedTab = 1;
    view.pageSerial = 1;
    view.buttons = {Control(OptionControlKind::Button, 1030, "取り消し", 0)};
    view.cancelButton = 1030;
    OptionControl check = Control(OptionControlKind::CheckBox, 10, "影付き", 0);
    OptionControl track = Control(OptionControlKind::TrackBar, 11, "テキスト速度", 1);
    track.maximum = 10;
    track.value = 3;
    track.group = "BGM";
    OptionControl edit = Control(OptionControlKind::EditBox, 12, "", 2);
    edit.editText = "7";
    OptionControl list = Control(OptionControlKind::ListView, 13, "キャラクター", 3);
    list.items = {Utf8ToSjis("アン")};
    list.itemColours = {0xFF0000};
    OptionControl picture = Control(OptionControlKind::Picture, 14, "", 4);
    picture.pixelWidth = 2;
    picture.pixelHeight = 1;
    picture.picture = {0x102030, 0xFFFFFF};
    view.page = {check, track, edit, list, picture};
    return view;
}

// Records each callback as one text line so the test can compare both content and order.
// OnSelected records nothing, so a selection never appears in the log.
class RecordingEvents : public OptionFormEvents {
public:
    explicit RecordingEvents(DesktopOptionForm& form) : form_(form) {}
    void OnTabClicked(int tab) override { log.push_back("tab " + std::to_string(tab)); }
    // The form does not close itself on a button: this Close is what lets form.Run return and
    // leaves form.dialog() null afterwards.
    void OnButtonClicked(int id) override
    {
        log.push_back("button " + std::to_string(id));
        form_.Close();
    }
    void OnChecked(int id, bool on) override { log.push_back("check " + std::to_string(id) + " " + std::to_string(on)); }
    void OnTrackMoved(int id, int position) override { log.push_back("track " + std::to_string(id) + " " + std::to_string(position)); }
    // Showing a new view from inside the edit callback must replace the line edit's text. The test
    // types "300" and then expects the field to read "255".
    void OnEdited(int id, std::string_view text) override
    {
        log.push_back("edit " + std::to_string(id) + " " + std::string(text));
        OptionFormView view = View();
        view.page[2].editText = "255";  // the game writes its clamped value back
        form_.Show(view);
    }
    void OnSelected(int, int) override {}
    void OnActivated(int id, int row) override { log.push_back("activate " + std::to_string(id) + " " + std::to_string(row)); }
    void OnClosed() override { log.push_back("closed"); }

    std::vector<std::string> log;

private:
    DesktopOptionForm& form_;
};

// Only one QApplication may exist, so one is created only when none is running yet. argc and argv
// are static because QApplication keeps them for its whole life. Members are built in declaration
// order: the application first, then the form, then events, which holds a reference to the form.
class DesktopOptionFormTest : public ::testing::Test {
protected:
    static inline int argc = 1;
    static inline char name[] = "test_platform";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> application{QApplication::instance() ? nullptr
                                                                        : std::make_unique<QApplication>(argc, argv)};
    DesktopOptionForm form{nullptr};
    RecordingEvents events{form};
};

TEST_F(DesktopOptionFormTest, ShowsTheViewAndReportsWhatThePlayerDoes)
{
    QString title, tooltip, editAfter;
    int tabs = 0, selectedTab = -1, slider = -1;
    bool stillOpenAfterCloseBox = false;
    // A zero-delay timer runs once form.Run has entered its event loop, so the lambda reads and
    // drives the dialog while it is open.
    QTimer::singleShot(0, [&] {
        QDialog* dialog = form.dialog();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        tabs = dialog->findChild<QTabBar*>()->count();
        selectedTab = dialog->findChild<QTabBar*>()->currentIndex();
        auto* check = dialog->findChild<QCheckBox*>();
        tooltip = check->toolTip();
        // Ticks the check box on, logged as "check 10 1".
        check->click();
        slider = dialog->findChild<QSlider*>()->value();
        // The slider's value is read before this move, so it still shows the view's 3; the move is
        // logged as "track 11 8".
        dialog->findChild<QSlider*>()->setValue(8);
        auto* edit = dialog->findChild<QLineEdit*>();
        // The signal is emitted as if the player had typed "300". OnEdited then re-shows the view,
        // so the text read next is the "255" the callback wrote.
        emit edit->textEdited(QStringLiteral("300"));
        editAfter = edit->text();
        auto* list = dialog->findChild<QTreeWidget*>();
        // Double-clicking row 0 of the list is logged as "activate 13 0".
        emit list->itemDoubleClicked(list->topLevelItem(0), 0);
        dialog->close();  // the close box only reports
        stillOpenAfterCloseBox = form.dialog() != nullptr;
        // Clicking the cancel button logs "button 1030", and the callback's Close ends Run.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8("取り消し")) button->click();
    });
    form.Run(View(), events);

    EXPECT_EQ(form.dialog(), nullptr);
    EXPECT_EQ(title, QString::fromUtf8("オプション設定"));
    EXPECT_EQ(tabs, 2);
    EXPECT_EQ(selectedTab, 1);
    EXPECT_EQ(tooltip, QString::fromUtf8("影付きの設定です。"));
    EXPECT_EQ(slider, 3);
    EXPECT_EQ(editAfter, QStringLiteral("255"));
    EXPECT_TRUE(stillOpenAfterCloseBox);
    // The log follows the order of the actions. "closed" comes from the close box and is followed
    // by the button that actually closes the dialog.
    EXPECT_EQ(events.log, (std::vector<std::string>{"check 10 1", "track 11 8", "edit 12 300", "activate 13 0", "closed",
                                                    "button 1030"}));
}

}  // namespace
}  // namespace platform
