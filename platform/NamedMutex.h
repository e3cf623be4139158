// System-wide named mutexes as lock files held with flock in the runtime folder: the lock
// dies with its process, so a crashed program never blocks the next start.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class NamedMutex {
public:
    // True when some process (this one included) holds the mutex of that name.
    static bool IsHeld(std::string_view name);
    // Takes the mutex; null when another holder has it, or when it cannot be made at all
    // (an unusable runtime folder, a name too long for a file): `problem`, when given, then
    // says why, and stays empty for another holder. Released when destroyed.
    static std::unique_ptr<NamedMutex> Create(std::string_view name, std::string* problem = nullptr);

    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

private:
    explicit NamedMutex(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
