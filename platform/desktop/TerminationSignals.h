// SIGTERM and SIGINT as a request to close, handled in the Qt event loop: the signal handler
// only writes a byte to a pipe that a socket notifier watches. A second signal of the same
// kind ends the program at once, should the close never come.
#pragma once
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class TerminationSignals {
public:
    // Null when the pipe cannot be made or another instance holds the signals.
    static std::unique_ptr<TerminationSignals> Create(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    TerminationSignals() = default;
    void Drain();

    std::function<void()> onSignal_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
