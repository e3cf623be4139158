// The save/load form with Qt Widgets: a modal dialog over the game window holding a table
// with check boxes and coloured rows, the thumbnail, the comment box, the sort radios and the
// buttons. The header stays free of Qt so that the back end can create it without it.
#pragma once
#include <functional>
#include <memory>

#include "platform/SaveLoadForm.h"

class QWidget;

namespace platform {

class DesktopSaveLoadForm : public SaveLoadForm {
public:
    // `ownerWidget` turns the owner handed to Run into the widget to centre over (or null).
    explicit DesktopSaveLoadForm(std::function<QWidget*(HWND)> ownerWidget);
    ~DesktopSaveLoadForm() override;

    void SetTitle(std::string_view text) override;
    void SetText(SaveLoadControl control, std::string_view text) override;
    void SetToolTip(SaveLoadControl control, std::string_view text) override;
    void SetEnabled(SaveLoadControl control, bool enabled) override;
    void SetShown(SaveLoadControl control, bool shown) override;
    void SetSortTicked(SaveLoadControl radio) override;
    void SetColumns(const std::vector<SaveLoadColumn>& columns) override;
    void SetRows(const std::vector<SaveLoadRow>& rows) override;
    void FocusRow(int row) override;
    void SetThumbnail(const uint8_t* pixels) override;
    void SetComment(std::string_view text) override;
    bool PickColour(uint32_t& colour) override;
    void Run(HWND owner, SaveLoadFormEvents& events) override;
    void Close() override;

    // The dialog itself, made on first use.
    QWidget& widget();

private:
    class Dialog;
    Dialog& dialog();

    std::function<QWidget*(HWND)> ownerWidget_;
    std::unique_ptr<Dialog> dialog_;
};

}  // namespace platform
