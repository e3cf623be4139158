// The options form with Qt widgets: a modal dialog with a tab bar, the page's controls
// laid out in rows (framed by their groups) and the button row. This header stays free of
// Qt so that the back end's header can hold one.
#pragma once
#include <functional>
#include <memory>

#include "platform/OptionForm.h"

class QDialog;
class QWidget;

namespace platform {

class DesktopOptionForm : public OptionForm {
public:
    // `owner` gives the window the dialog is modal over (null for none) when it opens.
    explicit DesktopOptionForm(std::function<QWidget*()> owner);
    ~DesktopOptionForm() override;

    std::vector<std::string> JapaneseFontFamilies() override;
    void Run(const OptionFormView& view, OptionFormEvents& events) override;
    void Show(const OptionFormView& view) override;
    void Close() override;
    bool PickColour(uint32_t initial, const std::array<uint32_t, 16>& custom, uint32_t& chosen) override;

    // The dialog while Run is in progress, else null.
    QDialog* dialog() const;

private:
    class Dialog;
    std::function<QWidget*()> owner_;
    Dialog* dialog_ = nullptr;
};

}  // namespace platform
