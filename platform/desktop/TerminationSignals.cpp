/*
 * Carries SIGTERM and SIGINT into the Qt event loop by the self-pipe method. The handler writes
 * one byte into a non-blocking pipe. A QSocketNotifier on the read end calls Drain, which empties
 * the pipe and runs the callback once. The handler reaches the pipe through the global g_writeEnd,
 * which also allows only one instance at a time. The destructor restores the earlier signal
 * dispositions before closing the pipe.
 */
#include "platform/desktop/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <iterator>

namespace platform {

namespace {

// The order here matches the slots of g_previous.
constexpr int kSignals[] = {SIGTERM, SIGINT};

// The handler cannot reach the object, so the write end is global. -1 means no instance is
// installed.
std::atomic<int> g_writeEnd {-1};
struct sigaction g_previous[2];

// Only async-signal-safe calls here.
void OnSignal(int)
{
    // write may change errno, and the interrupted code may be about to read it.
    const int saved = errno;
    const char byte = 1;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        ssize_t ignored = write(fd, &byte, 1);  // a full pipe already holds a request
        (void)ignored;
    }
    errno = saved;
}

}  // namespace

std::unique_ptr<TerminationSignals> TerminationSignals::Create(std::function<void()> onSignal)
{
    // Only one instance: the globals hold one pipe and one set of previous handlers.
    if (g_writeEnd.load() >= 0)
        return nullptr;
    int ends[2];
    // Non-blocking, so the handler's write never stalls and Drain's read loop ends when the pipe
    // is empty. Close-on-exec, so child processes do not inherit the ends.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    std::unique_ptr<TerminationSignals> watcher(new TerminationSignals);
    watcher->onSignal_ = std::move(onSignal);
    watcher->readEnd_ = ends[0];
    watcher->writeEnd_ = ends[1];
    watcher->notifier_ = std::make_unique<QSocketNotifier>(ends[0], QSocketNotifier::Read);
    TerminationSignals* self = watcher.get();
    // The raw pointer holds up because the notifier belongs to the object and is destroyed in its
    // destructor.
    QObject::connect(watcher->notifier_.get(), &QSocketNotifier::activated, [self] { self->Drain(); });
    // Published before the handlers are installed, so a signal arriving right after installation
    // finds the pipe.
    g_writeEnd.store(ends[1]);
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND puts the default action back after the first delivery, so a second signal of
    // that kind ends the process. SA_RESTART restarts system calls the signal interrupts.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
    return watcher;
}

TerminationSignals::~TerminationSignals()
{
    // Handlers are restored and the write end withdrawn before the descriptors are closed, so a
    // later signal is not routed to a closed pipe.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    g_writeEnd.store(-1);
    notifier_.reset();
    close(readEnd_);
    close(writeEnd_);
}

void TerminationSignals::Drain()
{
    char bytes[64];
    bool signalled = false;
    // Reads until the pipe is empty, so several signals arriving before the loop runs cause one
    // callback.
    while (read(readEnd_, bytes, sizeof bytes) > 0)
        signalled = true;
    if (signalled && onSignal_)
        onSignal_();
}

}  // namespace platform
