#include "platform/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/Encoding.h"
#include "platform/core/NativeFiles.h"

namespace platform {

// The encoding goes first: a Shift-JIS character may end in 0x5C, which is no separator.
std::string NativePath(std::string_view enginePath)
{
    std::string path = SjisToUtf8(enginePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A slash never occurs inside a UTF-8 or Shift-JIS character, so the order is free here.
std::string EnginePath(std::string_view nativePath)
{
    std::string path(nativePath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return Utf8ToSjis(path);
}

std::string CurrentDirectory()
{
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return ".\\";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    std::string path = EnginePath(buffer);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

bool FileExists(std::string_view enginePath)
{
    struct stat info {};
    return ::stat(NativePath(enginePath).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool CreateDirectories(std::string_view enginePath)
{
    return native::CreateDirectories(NativePath(enginePath));
}

bool ReadWholeFile(std::string_view enginePath, std::vector<uint8_t>& out)
{
    return native::ReadFile(NativePath(enginePath), out);
}

bool WriteFileAtomic(std::string_view enginePath, const void* data, size_t size)
{
    return native::WriteFileAtomic(NativePath(enginePath), data, size);
}

bool AppendToFile(std::string_view enginePath, const void* data, size_t size)
{
    return native::AppendToFile(NativePath(enginePath), data, size);
}

bool RemoveFile(std::string_view enginePath)
{
    return ::unlink(NativePath(enginePath).c_str()) == 0;
}

// Walks whole Shift-JIS characters, so a trailing 0x5C byte never splits a component;
// both separators count because content written on either system may use either.
bool IsConfinedRelativePath(std::string_view relative)
{
    if (relative.empty() || relative.find('\0') != std::string_view::npos)
        return false;
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    if (isSeparator(relative[0]))
        return false;
    if (relative.size() >= 2 && relative[1] == ':' && std::isalpha(static_cast<unsigned char>(relative[0])))
        return false;
    size_t componentStart = 0;
    for (size_t pos = 0;; ) {
        bool atEnd = pos >= relative.size();
        if (atEnd || isSeparator(relative[pos])) {
            if (relative.substr(componentStart, pos - componentStart) == "..")
                return false;
            if (atEnd)
                return true;
            componentStart = ++pos;
            continue;
        }
        pos += SjisCharLengthByPair(relative, pos);
    }
}

InputFile::~InputFile()
{
    Close();
}

bool InputFile::Open(std::string_view enginePath)
{
    Close();
    std::FILE* file = std::fopen(NativePath(enginePath).c_str(), "rbe");
    if (!file)
        return false;
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return false;
    }
    file_ = file;
    size_ = static_cast<uint64_t>(info.st_size);
    return true;
}

void InputFile::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
}

uint64_t InputFile::Size() const
{
    return size_;
}

bool InputFile::Seek(uint64_t offset)
{
    if (!file_ || offset > size_)
        return false;
    return ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool InputFile::Read(void* buffer, size_t size)
{
    if (!file_)
        return false;
    return size == 0 || std::fread(buffer, 1, size, file_) == size;
}

}  // namespace platform
