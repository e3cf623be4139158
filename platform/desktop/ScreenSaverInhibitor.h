// Keeps the desktop's screen saver off through its inhibit service
// (org.freedesktop.ScreenSaver on the session bus). Where the build has no D-Bus support or
// the session offers no such service, Create gives null and nothing is inhibited.
#pragma once
#include <cstdint>
#include <memory>

namespace platform {

class ScreenSaverInhibitor {
public:
    static std::unique_ptr<ScreenSaverInhibitor> Create();
    ~ScreenSaverInhibitor();

    // Inhibits or releases; repeated calls with the same value do nothing.
    void SetInhibited(bool on);

private:
    ScreenSaverInhibitor() = default;
    uint32_t cookie_ = 0;
    bool inhibited_ = false;
};

}  // namespace platform
