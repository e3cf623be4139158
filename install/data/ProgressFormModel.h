// The progress form: a caption, a label and a smooth bar. The view shows it; `changed`
// lets the view repaint and the toolkit process waiting messages.
#pragma once
#include <functional>
#include <string>

struct ProgressFormModel {
    std::string caption;
    std::string label;
    int position = 0;
    int maximum = 0;
    std::function<void()> changed;

    void SetLabel(std::string text)
    {
        label = std::move(text);
        Notify();
    }
    void Step()
    {
        ++position;
        Notify();
    }
    void Notify()
    {
        if (changed)
            changed();
    }
};
