// The desktop back end: real clock, a Qt window and Qt message boxes, SDL sound, FFmpeg
// movies. This header stays free of Qt so that the program's entry point can create the
// back end without it.
#pragma once
#include <memory>

#include "platform/Host.h"

class QApplication;

namespace platform {

class DesktopMessageQueue;
class DesktopMessageBoxes;
class DesktopWindow;
class FreeTypeFontEngine;
class TerminationSignals;

struct DesktopOptions {
    // Nobody answers message boxes: each prints "caption: text" to stderr and takes its
    // default answer.
    bool nonInteractive = false;
    // Time advances only by the sleeps the engine asks for, never by waiting.
    bool virtualTime = false;
    // No sound device is opened (the installer plays nothing); a silent one stands in.
    bool withoutSound = false;
    // SIGTERM and SIGINT close the window: WM_CLOSE is posted, after any modal dialog was
    // closed as if cancelled.
    bool closeOnTerminationSignals = false;
};

class DesktopHost : public Host {
public:
    // Starts Qt unless the process already did, and installs itself as the current host for
    // its lifetime. `argc` and `argv` must outlive the host.
    DesktopHost(int& argc, char** argv, const DesktopOptions& options);
    ~DesktopHost() override;

    Clock& clock() override;
    MessageQueue& messages() override;
    MessageBoxes& messageBoxes() override;
    OptionForm& optionForm() override { return *optionForm_; }
    Window& window() override;
    FileSystem& files() override { return DiskFileSystem(); }
    FontEngine& fonts() override;
    AudioDevice& audio() override;
    OneShotTimers& timers() override;
    SaveLoadForm& saveLoadForm() override { return *saveLoadForm_; }
    MovieDecoders& movies() override { return *movies_; }

    DesktopWindow& desktopWindow() { return *window_; }

private:
    void CloseOnSignal();

    // Declared first so that it outlives the widgets. Null when the process had one already.
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<DesktopMessageQueue> messages_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<DesktopMessageBoxes> boxes_;
    std::unique_ptr<OptionForm> optionForm_;
    std::unique_ptr<FreeTypeFontEngine> fonts_;
    std::unique_ptr<OneShotTimers> timers_;
    std::unique_ptr<Clock> audioClock_;  // real time for the silent stand-in device
    std::unique_ptr<AudioDevice> audio_;
    // After the window: a dialog it shows goes first.
    std::unique_ptr<SaveLoadForm> saveLoadForm_;
    std::unique_ptr<MovieDecoders> movies_;
    std::unique_ptr<TerminationSignals> terminationSignals_;
};

std::unique_ptr<Host> CreateDesktopHost(int& argc, char** argv, const DesktopOptions& options);

class WizardWindows;
// The installer's wizard window on Qt; needs a running host.
std::unique_ptr<WizardWindows> CreateDesktopWizardWindows();

}  // namespace platform
