/*
 * The step builders return lambdas that capture this and look up rows by save number when they are
 * played, so rows set by SetRows between steps are used. Run takes the scripted steps and plays
 * them in order until one leads to Close. It counts the steps left unplayed in leftOver, and the
 * form stays closed after Run returns.
 */
#include "tests/doubles/ScriptedSaveLoadForm.h"

#include <string>

using platform::SaveLoadControl;
using platform::SaveLoadFormEvents;

ScriptedSaveLoadForm::Step ScriptedSaveLoadForm::Select(int number)
{
    // A single click is a selection of one row.
    return SelectAll({number});
}

ScriptedSaveLoadForm::Step ScriptedSaveLoadForm::SelectAll(const std::vector<int>& numbers)
{
    return [this, numbers](SaveLoadFormEvents& events) {
        // The lookup happens at play time; a number with no row becomes -1.
        std::vector<int> selected;
        for (int number : numbers) selected.push_back(RowOf(number));
        // The row of the last listed number is passed first, so SelectAll({3, 7}) passes the row
        // of 7 first and then both rows.
        events.OnSelection(selected.back(), selected);
    };
}

ScriptedSaveLoadForm::Step ScriptedSaveLoadForm::Press(SaveLoadControl control)
{
    return [control](SaveLoadFormEvents& events) { events.OnPressed(control); };
}

ScriptedSaveLoadForm::Step ScriptedSaveLoadForm::Check(int number, bool checked)
{
    return [this, number, checked](SaveLoadFormEvents& events) {
        // The row's tick is set before the event so a handler that reads rows sees the new state.
        rows[size_t(RowOf(number))].checked = checked;
        events.OnCheckToggled(RowOf(number), checked);
    };
}

ScriptedSaveLoadForm::Step ScriptedSaveLoadForm::Edit(const std::string& text)
{
    return [this, text](SaveLoadFormEvents& events) {
        // The comment box holds the text before the handler hears of the edit, as a real edit box
        // would.
        comment = text;
        events.OnCommentEdited(text);
    };
}

int ScriptedSaveLoadForm::RowOf(int number) const
{
    // Compares the row's number text with the decimal form, so a row shown as "007" does not match
    // 7.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].number == std::to_string(number)) return int(i);
    return -1;
}

std::vector<int> ScriptedSaveLoadForm::Numbers() const
{
    std::vector<int> numbers;
    // std::stoi throws on a row whose number text is not numeric.
    for (const platform::SaveLoadRow& row : rows) numbers.push_back(std::stoi(row.number));
    return numbers;
}

void ScriptedSaveLoadForm::SetThumbnail(const uint8_t* pixels)
{
    // The caller must supply a full width x height x 3 bytes; a null pointer means a blank
    // picture.
    if (pixels)
        thumbnail.assign(pixels, pixels + platform::kSaveLoadThumbnailWidth * platform::kSaveLoadThumbnailHeight * 3);
    else
        thumbnail.clear();
}

bool ScriptedSaveLoadForm::PickColour(uint32_t& colour)
{
    // Colours are answered first in, first out; an empty queue cancels the picker.
    if (colours_.empty()) return false;
    colour = colours_.front();
    colours_.pop_front();
    return true;
}

void ScriptedSaveLoadForm::Run(HWND, SaveLoadFormEvents& events)
{
    ++runs;
    closed = false;
    // Moving the steps out lets a step Script the next run without touching this one; clear()
    // gives the moved-from vector a known empty state.
    std::vector<Step> steps = std::move(steps_);
    steps_.clear();
    leftOver = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Checked before each step, so with five steps and a Close in the second, leftOver becomes
        // 3.
        if (closed) {
            leftOver = steps.size() - i;
            break;
        }
        steps[i](events);
    }
    closed = true;
}
