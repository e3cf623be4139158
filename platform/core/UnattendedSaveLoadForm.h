// The save/load form of runs nobody watches (tests, scripted and offscreen runs): it keeps
// the title of each dialog shown, and prints it on stderr when asked to, then closes at
// once with nothing chosen, as message boxes take their default answer there.
#pragma once
#include <string>
#include <vector>

#include "platform/SaveLoadForm.h"

namespace platform {

class UnattendedSaveLoadForm : public SaveLoadForm {
public:
    explicit UnattendedSaveLoadForm(bool printShown) : printShown_(printShown) {}

    void SetTitle(std::string_view text) override { title_ = std::string(text); }
    void SetText(SaveLoadControl, std::string_view) override {}
    void SetToolTip(SaveLoadControl, std::string_view) override {}
    void SetEnabled(SaveLoadControl, bool) override {}
    void SetShown(SaveLoadControl, bool) override {}
    void SetSortTicked(SaveLoadControl) override {}
    void SetColumns(const std::vector<SaveLoadColumn>&) override {}
    void SetRows(const std::vector<SaveLoadRow>&) override {}
    void FocusRow(int) override {}
    void SetThumbnail(const uint8_t*) override {}
    void SetComment(std::string_view) override {}
    bool PickColour(uint32_t&) override { return false; }
    void Run(HWND owner, SaveLoadFormEvents& events) override;
    void Close() override {}

    // Titles (Shift-JIS) of the dialogs shown, in order.
    const std::vector<std::string>& shownTitles() const { return shown_; }

private:
    bool printShown_;
    std::string title_;
    std::vector<std::string> shown_;
};

}  // namespace platform
