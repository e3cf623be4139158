/*
 * Formats messages into a fixed buffer and stamps them with the local time. Under the lock it
 * records the last message and, in mode 1, appends the line to the log file.
 */
#include "game/base/CLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "platform/Files.h"

CLog g_errorLog("errorlog.txt");

namespace {
constexpr size_t kMessageCapacity = 500;  // 499 bytes and the terminator
constexpr size_t kMaxLineBytes = 247;
}  // namespace

CLog::CLog(std::string fileName) : fileName_(std::move(fileName)) {}

int CLog::Format(const char* format, ...)
{
    char message[kMessageCapacity];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates anything longer than the buffer instead of overflowing it.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    return Write(message);
}

int CLog::FormatInt(int value)
{
    return Format("%d", value);
}

std::string CLog::BuildLine(const std::string& message, int month, int day, int year, int hour,
                            int minute, int second)
{
    char stamp[32];
    // The year is printed with two digits, as its value modulo 100.
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d", month, day, year % 100, hour,
                  minute, second);
    std::string line = std::string(stamp) + " : " + message + "\n";
    // A cut line loses its trailing newline along with the tail of the message.
    if (line.size() > kMaxLineBytes)
        line.resize(kMaxLineBytes);
    return line;
}

int CLog::Write(const std::string& message)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string line = BuildLine(message, local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                                 local.tm_hour, local.tm_min, local.tm_sec);

    // The time and line are built before locking, so only the shared state is guarded.
    std::lock_guard<std::mutex> guard(lock_);
    lastMessage_ = message;
    if (mode_ == 1)
        platform::AppendToFile(fileName_, line.data(), line.size());  // a failed append skips the line
    return 0;
}

void CLog::SetMode(int mode)
{
    std::lock_guard<std::mutex> guard(lock_);
    mode_ = mode;
}

std::string CLog::GetLastMessage()
{
    std::lock_guard<std::mutex> guard(lock_);
    return lastMessage_;
}
