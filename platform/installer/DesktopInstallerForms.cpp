/*
 * Builds the installer's Qt dialogs from Shift-JIS texts converted to UTF-8: a modal radio-button
 * choice, a progress window that is reused between calls, and a warning box that shows plain text.
 * The constructor creates a QApplication only when the process has none, and switches the standard
 * texts to Japanese. CreateDesktopInstallerForms returns no forms when there is no display to show
 * them on.
 */
#include "platform/installer/DesktopInstallerForms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <string>

#include "platform/Encoding.h"
#include "platform/dialogs/JapaneseStandardTexts.h"

namespace platform {
namespace {

QString Text(std::string_view sjis)
{
    return QString::fromStdString(SjisToUtf8(sjis));
}

// A dialog border with a caption and no border icons.
constexpr Qt::WindowFlags kDialogBorder = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

DesktopInstallerForms::DesktopInstallerForms(int& argc, char** argv)
    : application_(QApplication::instance() ? nullptr : std::make_unique<QApplication>(argc, argv))
{
    UseJapaneseStandardTexts();
}

DesktopInstallerForms::~DesktopInstallerForms() = default;

int DesktopInstallerForms::Choose(const ChoiceForm& form)
{
    QDialog dialog(nullptr, kDialogBorder);
    dialog.setWindowTitle(Text(form.caption));
    // Widgets created with new become children of the stack dialog through their layouts, so they
    // are deleted when Choose returns.
    auto* group = new QGroupBox(Text(form.group));
    auto* choices = new QVBoxLayout(group);
    QButtonGroup buttons;
    for (size_t i = 0; i < form.choices.size(); ++i) {
        auto* radio = new QRadioButton(Text(form.choices[i]));
        // Only the choice whose index equals form.ticked starts checked; if no choice is checked,
        // checkedId() gives -1, the same value as cancelling.
        radio->setChecked(static_cast<int>(i) == form.ticked);
        // Button ids are the indices into form.choices, so checkedId() maps straight back to a
        // choice.
        buttons.addButton(radio, static_cast<int>(i));
        choices->addWidget(radio);
    }
    auto* accept = new QPushButton(Text(form.acceptText));
    auto* reject = new QPushButton(Text(form.rejectText));
    accept->setDefault(true);
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(reject, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(accept);
    row->addWidget(reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(group);
    layout->addLayout(row);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Rejecting or closing the dialog returns -1.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return buttons.checkedId();
}

void DesktopInstallerForms::ShowProgress(const ProgressState& state)
{
    // The progress dialog is built on the first call and reused afterwards; the label and bar are
    // owned by the dialog, and the raw pointers only address them.
    if (!progress_) {
        progress_ = std::make_unique<QDialog>(nullptr, kDialogBorder);
        progressLabel_ = new QLabel;
        progressBar_ = new QProgressBar;
        progressBar_->setTextVisible(false);
        progressBar_->setMinimumWidth(320);
        auto* layout = new QVBoxLayout(progress_.get());
        layout->addWidget(progressLabel_);
        layout->addWidget(progressBar_);
    }
    progress_->setWindowTitle(Text(state.caption));
    progressLabel_->setText(Text(state.label));
    progressBar_->setRange(0, state.maximum);
    progressBar_->setValue(state.position);
    progress_->show();
    // Processing pending events lets the window appear and repaint while the installer keeps
    // working without its own event loop.
    QCoreApplication::processEvents();
}

void DesktopInstallerForms::CloseProgress()
{
    // Resetting deletes the dialog together with its label and bar, so both pointers are cleared;
    // the next ShowProgress builds a new dialog.
    progress_.reset();
    progressLabel_ = nullptr;
    progressBar_ = nullptr;
    QCoreApplication::processEvents();
}

void DesktopInstallerForms::Report(std::string_view text, std::string_view caption)
{
    QMessageBox box(QMessageBox::Warning, Text(caption), Text(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);  // names in the texts come from the configuration
    SetJapaneseButtonTexts(box);
    box.exec();
}

std::unique_ptr<InstallerForms> CreateDesktopInstallerForms(int& argc, char** argv)
{
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    // When Qt is told to draw offscreen, nothing could be seen, so no forms are made.
    if (platformName && std::string(platformName) == "offscreen")
        return nullptr;
    // With neither an X11 nor a Wayland display set, the installer falls back to its command line.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return nullptr;
    return std::make_unique<DesktopInstallerForms>(argc, argv);
}

}  // namespace platform
