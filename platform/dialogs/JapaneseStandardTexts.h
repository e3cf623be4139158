// The standard texts of the toolkit's own dialogs and buttons (OK/キャンセル, はい/いいえ, the
// colour and font dialogs) in Japanese, as the rest of both programs speaks.
#pragma once

class QMessageBox;

namespace platform {

// Loads the toolkit's Japanese translations once per process, when they are installed
// (Debian's qt6-translations-l10n); without them the texts stay as they are.
void UseJapaneseStandardTexts();

// The buttons of a message box in Japanese, whether the translations are installed or not.
void SetJapaneseButtonTexts(QMessageBox& box);

}  // namespace platform
