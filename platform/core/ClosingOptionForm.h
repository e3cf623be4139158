// The options form where nobody can answer (headless and scripted runs): each time it is
// shown it says so and presses its cancel button at once.
#pragma once
#include "platform/OptionForm.h"

namespace platform {

class ClosingOptionForm : public OptionForm {
public:
    // With `logToStderr` each showing prints "caption: button" to stderr.
    explicit ClosingOptionForm(bool logToStderr) : logToStderr_(logToStderr) {}

    std::vector<std::string> JapaneseFontFamilies() override { return {}; }
    void Run(const OptionFormView& view, OptionFormEvents& events) override;
    void Show(const OptionFormView&) override {}
    void Close() override {}
    bool PickColour(uint32_t, const std::array<uint32_t, 16>&, uint32_t&) override { return false; }

    int timesShown() const { return timesShown_; }

private:
    bool logToStderr_;
    int timesShown_ = 0;
};

}  // namespace platform
