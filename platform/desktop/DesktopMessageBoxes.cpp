/*
 * Shows the engine's message boxes and about box with QMessageBox. It turns the Windows-style type
 * flags into a Qt icon, a button pair and a default button, and turns the clicked button back into
 * an ID answer. Prepare builds the box the same way for a live Show and for GrabMessageBox, which
 * renders it to pixels without running it. In non-interactive mode, Show and ShowAbout print to
 * stderr instead, and Show returns the type's default answer.
 */
#include "platform/desktop/DesktopMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <vector>

#include "platform/Encoding.h"
#include "platform/desktop/MessageBoxPicture.h"
#include "platform/desktop/WidgetPicture.h"
#include "platform/dialogs/JapaneseStandardTexts.h"

namespace platform {
namespace {

QMessageBox::Icon IconOf(UINT type)
{
    // Only the icon bits of the type count; any other icon value, or none, gives a box without an
    // icon.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonPair {
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second;  // NoButton for a box with one button
};

ButtonPair ButtonsOf(UINT type)
{
    // Any type not listed here, such as MB_OK or a yes/no/cancel type, falls back to a single OK
    // button.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MB_YESNO: return {QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok, QMessageBox::NoButton};
    }
}

int AnswerOf(QMessageBox::StandardButton button, UINT type)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Retry: return IDRETRY;
    // Any other button, including NoButton when no standard button was clicked, gives the answer
    // the type names as its default.
    default: return MessageBoxes::DefaultAnswer(type);
    }
}

// The box as every message of both programs is shown: plain text (texts come from content
// and are never markup), Japanese buttons, the default button the type names.
void Prepare(QMessageBox& box, std::string_view text, std::string_view caption, UINT type)
{
    const ButtonPair buttons = ButtonsOf(type);
    box.setIcon(IconOf(type));
    box.setWindowTitle(QString::fromStdString(SjisToUtf8(caption)));
    box.setText(QString::fromStdString(SjisToUtf8(text)));
    // OR-ing in NoButton adds nothing, so a one-button type gets only OK.
    box.setStandardButtons(buttons.first | buttons.second);
    box.setTextFormat(Qt::PlainText);
    SetJapaneseButtonTexts(box);
    // MB_DEFBUTTON2 picks the second button only when there is one; in an OK-only box it is
    // ignored and OK stays the default.
    const bool second = (type & MB_DEFBUTTON2) && buttons.second != QMessageBox::NoButton;
    box.setDefaultButton(second ? buttons.second : buttons.first);
}

}  // namespace

int DesktopMessageBoxes::Show(HWND owner, std::string_view text, std::string_view caption, UINT type)
{
    if (nonInteractive_) {
        std::fprintf(stderr, "%s: %s\n", SjisToUtf8(caption).c_str(), SjisToUtf8(text).c_str());
        return DefaultAnswer(type);
    }
    // The game window parents the box only when the owner is its own handle; any other owner, or a
    // null one, gives a box without a parent.
    QWidget* parent = owner && owner == window_.Handle() ? window_.widget() : nullptr;
    // A box asked while one of the game's dialogs is open belongs over that dialog.
    if (QWidget* dialog = QApplication::activeModalWidget(); parent && dialog) parent = dialog;
    QMessageBox box(parent);
    Prepare(box, text, caption, type);
    // exec runs a nested event loop until the box is closed, so the caller blocks here.
    box.exec();
    return AnswerOf(box.standardButton(box.clickedButton()), type);
}

// Builds the box exactly as Show does, but with no parent and without running it, and renders it
// into pixels along with its size.
void GrabMessageBox(std::string_view text, std::string_view caption, UINT type, std::vector<uint32_t>& pixels,
                    int& width, int& height)
{
    QMessageBox box;
    Prepare(box, text, caption, type);
    GrabWidget(box, pixels, width, height);
}

void DesktopMessageBoxes::ShowAbout(HWND owner, std::string_view title, std::string_view text)
{
    // Both texts are converted first because the stderr line and the box both use UTF-8.
    std::string titleUtf8 = SjisToUtf8(title);
    std::string textUtf8 = SjisToUtf8(text);
    if (nonInteractive_) {
        std::fprintf(stderr, "%s: %s\n", titleUtf8.c_str(), textUtf8.c_str());
        return;
    }
    QWidget* parent = owner && owner == window_.Handle() ? window_.widget() : nullptr;
    // The title is repeated as the first line of the text, and the application's window icon at
    // 48×48 takes the place of a standard icon.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(titleUtf8),
                    QString::fromStdString(titleUtf8 + "\n" + textUtf8), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(QApplication::windowIcon().pixmap(48, 48));
    box.exec();
}

}  // namespace platform
