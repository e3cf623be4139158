/*
 * Run opens the form, stores the view, counts one page build, then pops and plays queued steps
 * until the queue is empty or a step calls Close. When nothing closed the form, Run reports
 * OnClosed itself. Show counts a rebuild only when the page serial changes.
 */
#include "tests/doubles/ScriptedOptionForm.h"

void ScriptedOptionForm::Run(const platform::OptionFormView& view, platform::OptionFormEvents& events)
{
    ++runs_;
    open_ = true;
    view_ = view;
    ++pagesBuilt_;
    // When a step closes the form, the steps still queued stay for the next Run.
    while (open_ && !steps_.empty()) {
        // The step is taken off the queue before it runs, so any step it queues runs in this same
        // showing.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(events);
    }
    if (open_) events.OnClosed();
    open_ = false;
}

void ScriptedOptionForm::Show(const platform::OptionFormView& view)
{
    if (view.pageSerial != view_.pageSerial) ++pagesBuilt_;
    view_ = view;
}

bool ScriptedOptionForm::PickColour(uint32_t initial, const std::array<uint32_t, 16>& custom, uint32_t& chosen)
{
    pickerStarts_.push_back(initial);
    lastCustom_ = custom;
    // An empty queue and an empty answer both cancel; the start colour and custom colours are
    // recorded either way.
    if (colours_.empty()) return false;
    const std::optional<uint32_t> answer = colours_.front();
    colours_.pop_front();
    if (!answer) return false;
    chosen = *answer;
    return true;
}

const platform::OptionControl* ScriptedOptionForm::Control(int id) const
{
    // Searches only the page last shown and returns the first control with that id.
    for (const platform::OptionControl& control : view_.page)
        if (control.id == id) return &control;
    return nullptr;
}
