/*
 * Converts between engine paths, which are Shift-JIS with backslashes, and native UTF-8 paths with
 * slashes, and forwards file operations to the file system given by CurrentFiles.
 * IsConfinedRelativePath decides whether a relative path stays inside its base folder. InputFile
 * holds a reader from that same file system and acts as an empty, unreadable file when it has
 * none.
 */
#include "platform/Files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/Encoding.h"
#include "platform/FileSystem.h"
#include "platform/Host.h"

namespace platform {

// The encoding goes first: a Shift-JIS character may end in 0x5C, which is no separator.
std::string NativePath(std::string_view enginePath)
{
    std::string path = SjisToUtf8Lossless(enginePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A slash never occurs inside a UTF-8 or Shift-JIS character, so the order is free here.
std::string EnginePath(std::string_view nativePath)
{
    std::string path(nativePath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return Utf8ToSjisLossless(path);
}

std::string CurrentDirectory()
{
    std::string buffer(256, '\0');
    // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles from 256 until
    // the path fits; beyond 1 MiB or on any other error the result is a dot followed by a
    // backslash.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return ".\\";
        buffer.resize(buffer.size() * 2);
    }
    // The buffer is larger than the path, so it is cut at the first zero byte.
    buffer.resize(buffer.find('\0'));
    std::string path = EnginePath(buffer);
    // The result always ends in a backslash so that file names can be appended directly.
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

bool FileExists(std::string_view enginePath)
{
    return CurrentFiles().FileExists(enginePath);
}

bool CreateDirectories(std::string_view enginePath)
{
    return CurrentFiles().CreateDirectories(enginePath);
}

bool ReadWholeFile(std::string_view enginePath, std::vector<uint8_t>& out, size_t maxSize)
{
    return CurrentFiles().ReadWholeFile(enginePath, out, maxSize);
}

std::string ShownPath(std::string_view enginePath)
{
    // Backslashes come back as slashes, and characters with no exact Shift-JIS form come back in
    // the lossless escaped form.
    return Utf8ToSjisLossless(NativePath(enginePath));
}

bool WriteFileAtomic(std::string_view enginePath, const void* data, size_t size)
{
    return CurrentFiles().WriteFileAtomic(enginePath, data, size);
}

bool AppendToFile(std::string_view enginePath, const void* data, size_t size)
{
    return CurrentFiles().AppendToFile(enginePath, data, size);
}

bool RemoveFile(std::string_view enginePath)
{
    return CurrentFiles().RemoveFile(enginePath);
}

// Walks whole Shift-JIS characters, so a trailing 0x5C byte never splits a component;
// both separators count because content written on either system may use either.
bool IsConfinedRelativePath(std::string_view relative)
{
    // Empty paths and paths with a zero byte are refused, as are a leading separator and a drive
    // prefix such as "C:", since either would leave the base folder.
    if (relative.empty() || relative.find('\0') != std::string_view::npos)
        return false;
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    if (isSeparator(relative[0]))
        return false;
    if (relative.size() >= 2 && relative[1] == ':' && std::isalpha(static_cast<unsigned char>(relative[0])))
        return false;
    size_t componentStart = 0;
    bool namesSomething = false;  // "." (or ".\\.") names the folder itself, nothing inside
    // For "a\.." the ".." component returns false; "." alone returns false because nothing is
    // named; doubled separators yield empty components, which are accepted.
    for (size_t pos = 0;; ) {
        bool atEnd = pos >= relative.size();
        if (atEnd || isSeparator(relative[pos])) {
            const std::string_view component = relative.substr(componentStart, pos - componentStart);
            if (component == "..")
                return false;
            namesSomething = namesSomething || (!component.empty() && component != ".");
            if (atEnd)
                return namesSomething;
            componentStart = ++pos;
            continue;
        }
        pos += SjisCharLengthByPair(relative, pos);
    }
}

InputFile::~InputFile() = default;

bool InputFile::Open(std::string_view enginePath)
{
    reader_ = CurrentFiles().OpenForReading(enginePath);
    return reader_ != nullptr;
}

void InputFile::Close()
{
    reader_.reset();
}

// Without a reader, Size is 0 and Seek and Read fail.
uint64_t InputFile::Size() const
{
    return reader_ ? reader_->Size() : 0;
}

bool InputFile::Seek(uint64_t offset)
{
    return reader_ && reader_->Seek(offset);
}

bool InputFile::Read(void* buffer, size_t size)
{
    return reader_ && reader_->Read(buffer, size);
}

}  // namespace platform
