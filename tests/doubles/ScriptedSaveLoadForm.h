// The save/load form for tests: keeps everything the dialog shows and, once it runs, plays
// the player's steps against the dialog in order, closing after the last one.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/SaveLoadForm.h"

class ScriptedSaveLoadForm : public platform::SaveLoadForm {
public:
    using Step = std::function<void(platform::SaveLoadFormEvents&)>;

    // What the player does in the next run; steps after a Close are dropped.
    void Script(std::vector<Step> steps) { steps_ = std::move(steps); }
    // The colour the next picker returns; without one the picker is cancelled.
    void QueueColour(uint32_t colour) { colours_.push_back(colour); }

    // Steps for scripts: a click on the row of save `number` alone, or on several rows.
    Step Select(int number);
    Step SelectAll(const std::vector<int>& numbers);
    Step Press(platform::SaveLoadControl control);
    Step Check(int number, bool checked);
    Step Edit(const std::string& comment);

    // The row showing save `number`, or -1.
    int RowOf(int number) const;
    // The save numbers of the rows, top first.
    std::vector<int> Numbers() const;

    void SetTitle(std::string_view text) override { title = std::string(text); }
    void SetText(platform::SaveLoadControl control, std::string_view text) override { texts[control] = std::string(text); }
    void SetToolTip(platform::SaveLoadControl control, std::string_view text) override { tips[control] = std::string(text); }
    void SetEnabled(platform::SaveLoadControl control, bool on) override { enabled[control] = on; }
    void SetShown(platform::SaveLoadControl control, bool on) override { shown[control] = on; }
    void SetSortTicked(platform::SaveLoadControl radio) override { ticked = radio; }
    void SetColumns(const std::vector<platform::SaveLoadColumn>& list) override { columns = list; }
    void SetRows(const std::vector<platform::SaveLoadRow>& list) override { rows = list; }
    void FocusRow(int row) override { focused = row; }
    void SetThumbnail(const uint8_t* pixels) override;
    void SetComment(std::string_view text) override { comment = std::string(text); }
    bool PickColour(uint32_t& colour) override;
    void Run(HWND owner, platform::SaveLoadFormEvents& events) override;
    void Close() override { closed = true; }

    std::string title;
    std::map<platform::SaveLoadControl, std::string> texts;
    std::map<platform::SaveLoadControl, std::string> tips;
    std::map<platform::SaveLoadControl, bool> enabled;
    std::map<platform::SaveLoadControl, bool> shown;
    platform::SaveLoadControl ticked = platform::SaveLoadControl::SortNumber;
    std::vector<platform::SaveLoadColumn> columns;
    std::vector<platform::SaveLoadRow> rows;
    int focused = -1;
    // Empty for a blank picture.
    std::vector<uint8_t> thumbnail;
    std::string comment;
    int runs = 0;
    bool closed = false;
    // Steps not played because the form had closed.
    size_t leftOver = 0;

private:
    std::vector<Step> steps_;
    std::deque<uint32_t> colours_;
};
