// The installer's forms on Qt's offscreen platform: what each shows and what it answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <stdlib.h>

#include "platform/Encoding.h"
#include "platform/installer/DesktopInstallerForms.h"

namespace platform {
namespace {

// argc and argv are static so they outlive forms, since a Qt application object keeps referring to
// them.
class DesktopInstallerFormsTest : public ::testing::Test {
protected:
    static inline int argc = 1;
    static inline char name[] = "test_platform";
    static inline char* argv[] = {name, nullptr};
    DesktopInstallerForms forms {argc, argv};
};

// The forms take Shift-JIS text, so every string is converted from UTF-8; the dialog is expected
// to show it decoded again.
ChoiceForm Menu()
{
    ChoiceForm form;
    form.caption = Utf8ToSjis("インストーラーシステム");
    form.group = Utf8ToSjis("インストーラ・セットアップメニュー");
    for (const char* choice : {"インストールチェック", "セットアップ情報付きsetup.exeの作成", "完全パック型setup.exeの作成",
                               "インストール情報の暗号化"})
        form.choices.push_back(Utf8ToSjis(choice));
    form.acceptText = Utf8ToSjis("続行");
    form.rejectText = Utf8ToSjis("中断");
    return form;
}

// Returns the first push button whose label equals the UTF-8 text, or null when none matches.
QPushButton* Button(QWidget* form, const char* text)
{
    for (auto* button : form->findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

// Choose blocks in a modal dialog, so the checks run in a zero-delay timer that fires inside the
// dialog's own event loop.
TEST_F(DesktopInstallerFormsTest, MenuShowsItsChoicesAndAnswersTheTickedOne)
{
    QString title, group;
    QStringList choices;
    std::vector<bool> ticked;
    bool borderIcons = true;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // Neither a close button nor a system menu may be offered, leaving the two push buttons as
        // the only way to end the dialog.
        borderIcons = dialog->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
        group = dialog->findChild<QGroupBox*>()->title();
        const auto radios = dialog->findChildren<QRadioButton*>();
        for (auto* radio : radios) {
            choices << radio->text();
            ticked.push_back(radio->isChecked());
        }
        ASSERT_EQ(radios.size(), 4);
        // Ticking the third radio and pressing the accept button makes Choose return its index, 2.
        radios[2]->click();
        ASSERT_NE(Button(dialog, "続行"), nullptr);
        Button(dialog, "続行")->click();
    });
    EXPECT_EQ(forms.Choose(Menu()), 2);
    EXPECT_EQ(title, QString::fromUtf8("インストーラーシステム"));
    EXPECT_FALSE(borderIcons);
    EXPECT_EQ(group, QString::fromUtf8("インストーラ・セットアップメニュー"));
    EXPECT_EQ(choices, (QStringList {QString::fromUtf8("インストールチェック"),
                                     QString::fromUtf8("セットアップ情報付きsetup.exeの作成"),
                                     QString::fromUtf8("完全パック型setup.exeの作成"),
                                     QString::fromUtf8("インストール情報の暗号化")}));
    // The first choice starts ticked.
    EXPECT_EQ(ticked, (std::vector<bool> {true, false, false, false}));

    // Pressing the reject button makes Choose return -1.
    QTimer::singleShot(0, [&] { Button(QApplication::activeModalWidget(), "中断")->click(); });
    EXPECT_EQ(forms.Choose(Menu()), -1);
}

// Finds a visible top-level window by its title, or null; a closed form is no longer visible.
QWidget* ShownForm(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

TEST_F(DesktopInstallerFormsTest, ProgressFormFollowsItsStateUntilClosed)
{
    const QString caption = QString::fromUtf8("セットアップ作成中");
    forms.ShowProgress({Utf8ToSjis("セットアップ作成中"), Utf8ToSjis("準備中..."), 0, 4});
    // This second call updates the same form: the label takes the new text and the bar the step
    // and total; the ASCII text needs no conversion.
    forms.ShowProgress({Utf8ToSjis("セットアップ作成中"), "data.bin(42%)", 3, 4});
    QWidget* form = ShownForm(caption);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QLabel*>()->text(), "data.bin(42%)");
    auto* bar = form->findChild<QProgressBar*>();
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(bar->maximum(), 4);
    // The bar shows no percentage text.
    EXPECT_FALSE(bar->isTextVisible());
    forms.CloseProgress();
    // After CloseProgress no visible window carries the caption.
    EXPECT_EQ(ShownForm(caption), nullptr);
}

TEST_F(DesktopInstallerFormsTest, ReportIsAWarningBoxWithOk)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, title;
    // Report blocks until its box is dismissed, so the timer reads the box and then presses OK.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        text = box->text();
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    forms.Report(Utf8ToSjis("Setup.iniの作成が終了しました。"), Utf8ToSjis("終了"));
    // The box carries the warning icon, and its text and title arrive converted from Shift-JIS.
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(text, QString::fromUtf8("Setup.iniの作成が終了しました。"));
    EXPECT_EQ(title, QString::fromUtf8("終了"));
}

// Without a screen the installer keeps to its command line.
TEST(DesktopInstallerFormsScreen, NoFormsWithoutAScreen)
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    // The third argument 1 overwrites any value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(CreateDesktopInstallerForms(argc, argv), nullptr);
    // With no platform, X display or Wayland display set, there is still no forms object.
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(CreateDesktopInstallerForms(argc, argv), nullptr);
    // Restores the offscreen platform for any test run after this one in the same process.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace
}  // namespace platform
