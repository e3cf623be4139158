// The installer's own forms: a choice among radio buttons, a progress form and report
// boxes. The installer keeps what they mean in models of its own and hands the forms
// plain texts (Shift-JIS) and numbers; the desktop back end shows them with the toolkit.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A dialog-bordered form without border icons: a titled group of radio buttons, one of
// them ticked, and two buttons, the first closing with the ticked choice.
struct ChoiceForm {
    std::string caption;
    std::string group;
    std::vector<std::string> choices;
    int ticked = 0;
    std::string acceptText;
    std::string rejectText;
};

// What the progress form shows: a caption, a label and a smooth bar.
struct ProgressState {
    std::string caption;
    std::string label;
    int position = 0;
    int maximum = 0;
};

class InstallerForms {
public:
    virtual ~InstallerForms() = default;
    // Shows `form` modally: the ticked choice's index after its first button, -1 after
    // the second or when closed otherwise.
    virtual int Choose(const ChoiceForm& form) = 0;
    // Shows the progress form as `state` says, opening it when closed, and lets waiting
    // events of the toolkit run, so the form stays responsive between steps.
    virtual void ShowProgress(const ProgressState& state) = 0;
    virtual void CloseProgress() = 0;
    // A modal box with the warning icon and an OK button.
    virtual void Report(std::string_view text, std::string_view caption) = 0;
};

}  // namespace platform
