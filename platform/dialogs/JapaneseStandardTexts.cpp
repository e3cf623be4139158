/*
 * Gives Qt's built-in dialogs Japanese text in two ways: a translator loaded once per process from
 * the installed Qt translations, and direct relabelling of one message box's standard buttons.
 */
#include "platform/dialogs/JapaneseStandardTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace platform {

void UseJapaneseStandardTexts()
{
    static QTranslator* translator = nullptr;
    // The static is set even when loading fails, so a failed load is not tried again. Without an
    // application object nothing is done.
    if (translator || !QCoreApplication::instance())
        return;
    // Parenting to the application frees the translator along with it.
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void SetJapaneseButtonTexts(QMessageBox& box)
{
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } texts[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "キャンセル"},
        {QMessageBox::Yes, "はい(&Y)"},
        {QMessageBox::No, "いいえ(&N)"},
        {QMessageBox::Retry, "再試行(&R)"},
    };
    // Buttons the box does not show are skipped.
    for (const auto& [button, text] : texts)
        if (QAbstractButton* shown = box.button(button))
            shown->setText(QString::fromUtf8(text));
}

}  // namespace platform
