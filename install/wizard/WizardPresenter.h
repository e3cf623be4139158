// The wizard model as the desktop window sees it: the state to show, the actions to take.
#pragma once
#include "install/wizard/WizardModel.h"
#include "platform/WizardWindow.h"

// Forwards each window controller call to the model one to one; only View and Toggle translate
// data. The changed handler is stored in the model, which calls it after every change and during
// runs.
class WizardPresenter : public platform::WizardController {
public:
    explicit WizardPresenter(WizardModel& model) : model_(model) {}

    platform::WizardViewState View() const override;
    void SetChangedHandler(std::function<void()> handler) override { model_.changed = std::move(handler); }
    void Next() override { model_.Next(); }
    void Back() override { model_.Back(); }
    void Browse() override { model_.Browse(); }
    void SetDestination(const std::string& text) override { model_.SetDestination(text); }
    void Toggle(platform::WizardToggle box, bool ticked) override;
    bool CloseRequested() override { return model_.CloseRequested(); }
    void Closed() override { model_.Closed(); }
    void TimerTick() override { model_.TimerTick(); }

private:
    WizardModel& model_;
};

// The back end's folder dialog.
class WindowFolderChooser : public FolderChooser {
public:
    // Hands the folder choice straight to the window back end.
    explicit WindowFolderChooser(platform::WizardWindows& windows) : windows_(windows) {}
    bool ChooseFolder(const std::string& start, const std::string& addCaption, std::string& chosen,
                      bool& addName) override
    {
        return windows_.ChooseFolder(start, addCaption, chosen, addName);
    }

private:
    platform::WizardWindows& windows_;
};
