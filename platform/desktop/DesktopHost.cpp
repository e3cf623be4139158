/*
 * Builds each platform service the game uses on the desktop and registers itself as the current
 * host until destroyed. The options choose a virtual or real clock, SDL sound or a silent clocked
 * device, and real Qt dialogs or ones that close at once. On a termination signal it closes open
 * modal dialogs and posts WM_CLOSE to the game window, so shutdown goes through the game's own
 * message handling.
 */
#include "platform/desktop/DesktopHost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include "platform/core/ClockedAudioDevice.h"
#include "platform/core/ClosingOptionForm.h"
#include "platform/core/ThreadTimers.h"
#include "platform/core/UnattendedSaveLoadForm.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopMessageBoxes.h"
#include "platform/desktop/DesktopMessageQueue.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SdlAudioDevice.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/desktop/VirtualDesktopClock.h"
#include "platform/dialogs/DesktopSaveLoadForm.h"
#include "platform/dialogs/JapaneseStandardTexts.h"
#include "platform/dialogs/DesktopOptionForm.h"
#include "platform/fonts/FreeTypeFontEngine.h"
#include "platform/movies/FfmpegMovieDecoders.h"

namespace platform {

DesktopHost::DesktopHost(int& argc, char** argv, const DesktopOptions& options)
    : application_(QApplication::instance() ? nullptr : std::make_unique<QApplication>(argc, argv)),
      clock_(options.virtualTime ? std::unique_ptr<Clock>(std::make_unique<VirtualDesktopClock>())
                                 : std::make_unique<DesktopClock>()),
      messages_(std::make_unique<DesktopMessageQueue>()),
      window_(std::make_unique<DesktopWindow>(*messages_)),
      boxes_(std::make_unique<DesktopMessageBoxes>(*window_, options.nonInteractive)),
      fonts_(std::make_unique<FreeTypeFontEngine>()),
      timers_(std::make_unique<ThreadTimers>()),
      movies_(std::make_unique<FfmpegMovieDecoders>())
{
    UseJapaneseStandardTexts();
    auto sdl = options.withoutSound ? nullptr : std::make_unique<SdlAudioDevice>();
    // An SDL device that fails to open gets the same silent fallback as running without sound.
    if (sdl && sdl->Open()) {
        audio_ = std::move(sdl);
    } else {
        // Without a device the game plays on silently, its sounds ending on time.
        audioClock_ = std::make_unique<DesktopClock>();
        audio_ = std::make_unique<ClockedAudioDevice>(*audioClock_, false);
    }
    // Where nobody can answer (scripted runs, no screen) the game's dialogs close as they open.
    const bool unattended =
        options.nonInteractive || QGuiApplication::platformName() == QLatin1String("offscreen");
    if (unattended) {
        saveLoadForm_ = std::make_unique<UnattendedSaveLoadForm>(true);
    } else {
        DesktopWindow* window = window_.get();
        // A dialog takes the game's widget as its parent only when its owner is the game window's
        // handle; any other owner gives it no parent.
        saveLoadForm_ = std::make_unique<DesktopSaveLoadForm>([window](HWND owner) -> QWidget* {
            return owner && owner == window->Handle() ? window->widget() : nullptr;
        });
    }
    if (unattended)
        optionForm_ = std::make_unique<ClosingOptionForm>(true);
    else
        optionForm_ = std::make_unique<DesktopOptionForm>([window = window_.get()] { return window->widget(); });
    if (options.closeOnTerminationSignals)
        terminationSignals_ = TerminationSignals::Create([this] { CloseOnSignal(); });
    // Registered last, once every member exists.
    SetCurrentHost(this);
}

void DesktopHost::CloseOnSignal()
{
    // A modal dialog runs its own loop and would hold the close back until answered. A box
    // that refuses to close (no cancel) stays; the close then comes after its answer.
    for (QWidget* shut = nullptr; QWidget* modal = QApplication::activeModalWidget();) {
        if (modal == shut)
            break;
        modal->close();
        shut = modal;
    }
    messages_->Post(MSG {window_->Handle(), WM_CLOSE, 0, 0});
}

DesktopHost::~DesktopHost()
{
    // Cleared first, so nothing reaches the host through the current-host pointer while its
    // members are being destroyed.
    SetCurrentHost(nullptr);
}

Clock& DesktopHost::clock()
{
    return *clock_;
}

MessageQueue& DesktopHost::messages()
{
    return *messages_;
}

MessageBoxes& DesktopHost::messageBoxes()
{
    return *boxes_;
}

Window& DesktopHost::window()
{
    return *window_;
}

FontEngine& DesktopHost::fonts()
{
    return *fonts_;
}

AudioDevice& DesktopHost::audio()
{
    return *audio_;
}

OneShotTimers& DesktopHost::timers()
{
    return *timers_;
}

std::unique_ptr<Host> CreateDesktopHost(int& argc, char** argv, const DesktopOptions& options)
{
    return std::make_unique<DesktopHost>(argc, argv, options);
}

}  // namespace platform
