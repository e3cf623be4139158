// A fresh folder under the system temporary folder, removed with everything in it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::test {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirth-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Native path, no trailing slash.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// UTF-8 text from a u8 literal (the plain literals of the tests are Shift-JIS).
inline std::string U8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

}  // namespace platform::test
