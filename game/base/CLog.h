// The diagnostic log. Mode 0 only remembers the last message; mode 1 also appends each
// message, stamped with the local date and time, to the log file.
#pragma once
#include <mutex>
#include <string>

class CLog {
public:
    explicit CLog(std::string fileName);
    virtual ~CLog() = default;

    // printf-style; the message is cut to 499 bytes. Returns the result of Write (0).
    virtual int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual int FormatInt(int value);
    virtual int Write(const std::string& message);
    virtual void SetMode(int mode);
    virtual std::string GetLastMessage();

    // The line Write appends for `message` at the given local time, already cut to 247 bytes.
    static std::string BuildLine(const std::string& message, int month, int day, int year,
                                 int hour, int minute, int second);

private:
    std::mutex lock_;  // Write is called from the sound refill thread too
    int mode_ = 0;
    std::string lastMessage_;
    std::string fileName_;
};

extern CLog g_errorLog;
