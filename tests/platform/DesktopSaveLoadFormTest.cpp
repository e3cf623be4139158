// The save/load form on Qt's offscreen platform: what its table shows, and the player's
// clicks, check boxes, comment edits and keys coming back as events.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/dialogs/DesktopSaveLoadForm.h"
#include "tests/platform/DesktopFixture.h"

namespace platform::test {
namespace {

// Turns each form event into a text line. OnSelection records the current row and how many rows
// are selected. OnCloseRequested closes the form, so Escape is what ends Run in the test.
class Recorder : public SaveLoadFormEvents {
public:
    explicit Recorder(SaveLoadForm& form) : form_(form) {}
    void OnSelection(int current, const std::vector<int>& selected) override
    {
        lines.push_back("select " + std::to_string(current) + " of " + std::to_string(selected.size()));
    }
    void OnCheckToggled(int row, bool checked) override
    {
        lines.push_back("check " + std::to_string(row) + (checked ? " on" : " off"));
    }
    void OnPressed(SaveLoadControl control) override { lines.push_back("press " + std::to_string(int(control))); }
    void OnKey(SaveLoadKey key) override { lines.push_back(key == SaveLoadKey::Enter ? "enter" : "delete"); }
    void OnCommentEdited(const std::string& text) override { lines.push_back("comment " + text); }
    void OnCloseRequested() override
    {
        lines.push_back("close");
        form_.Close();
    }

    std::vector<std::string> lines;

private:
    SaveLoadForm& form_;
};

class DesktopSaveLoadFormTest : public DesktopFixture {};

TEST_F(DesktopSaveLoadFormTest, RowsShowTheirColoursAndThePlayersActionsComeBack)
{
    // The form is given a function that maps a window handle to the widget to use as parent; here
    // it always returns the fixture's top window.
    DesktopSaveLoadForm form([this](HWND) -> QWidget* { return &top(); });
    form.SetTitle(Utf8ToSjis("セーブするファイルを選択して下さい"));
    form.SetColumns({{"NO", 50}, {"date", 115}, {"scene", 210}});
    form.SetText(SaveLoadControl::Delete, "Delete");
    // The expectations show how the row fields are read. Row 0 is checked and row 1 is selected.
    // Row 0's colour 0x0000FF appears as background QColor(255,0,0), so its low byte is red. Its
    // text colour is QColor(0,255,255), the complement of that background.
    form.SetRows({{"1", "2020/01/01/00:00", "Scene A", 0x0000FF, true, false},
                  {"2", "0000 00/00 00:00", "NO DATA", 0xFFFFFF, false, true}});
    // Three bytes per pixel. Setting only the first byte of each triple comes out as
    // QColor(0,0,255), so that byte is blue.
    std::vector<uint8_t> thumbnail(kSaveLoadThumbnailWidth * kSaveLoadThumbnailHeight * 3, 0);
    for (size_t i = 0; i < thumbnail.size(); i += 3) thumbnail[i] = 0xFF;  // blue
    form.SetThumbnail(thumbnail.data());
    // The CRLF is shown as "one\ntwo", and the player's "a\nb" comes back as "a\r\nb", so line
    // endings are converted both ways.
    form.SetComment("one\r\ntwo");

    Recorder recorder(form);
    QString title, comment;
    QColor background, text, thumbnailPixel;
    bool checked = false, secondSelected = false;
    int widths[3] = {};
    // Runs inside form.Run's modal loop: first everything shown is recorded, then the player's
    // actions are replayed in order.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto* list = dialog->findChild<QTableWidget*>();
        ASSERT_EQ(list->rowCount(), 2);
        for (int c = 0; c < 3; ++c) widths[c] = list->columnWidth(c);
        background = list->item(0, 1)->background().color();
        text = list->item(0, 1)->foreground().color();
        checked = list->item(0, 0)->checkState() == Qt::Checked;
        secondSelected = list->item(1, 0)->isSelected();
        comment = dialog->findChild<QPlainTextEdit*>()->toPlainText();
        thumbnailPixel = dialog->findChild<QLabel*>()->pixmap().toImage().pixelColor(5, 5);

        // Selecting row 0 is reported as "select 0 of 1". Unticking its box gives "check 0 off".
        list->selectRow(0);
        list->item(0, 0)->setCheckState(Qt::Unchecked);
        dialog->findChild<QPlainTextEdit*>()->setPlainText("a\nb");
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Delete") button->click();
        // Return is sent with the table focused and is recorded as "enter". Escape then asks to
        // close, and Recorder closes the form.
        list->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog, &enter);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &escape);
    });
    form.Run(window().Handle(), recorder);

    EXPECT_EQ(title, QString::fromUtf8("セーブするファイルを選択して下さい"));
    EXPECT_EQ(widths[0], 50);
    EXPECT_EQ(widths[2], 210);
    EXPECT_EQ(background, QColor(255, 0, 0));
    EXPECT_EQ(text, QColor(0, 255, 255));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(secondSelected);
    EXPECT_EQ(comment, "one\ntwo");
    EXPECT_EQ(thumbnailPixel, QColor(0, 0, 255));
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"select 0 of 1", "check 0 off", "comment a\r\nb",
                                                        "press " + std::to_string(int(SaveLoadControl::Delete)),
                                                        "enter", "close"}));
}

}  // namespace
}  // namespace platform::test
