// A fresh folder under the system's temporary folder for the files a fuzz target must write,
// removed when the process ends normally (libFuzzer's own exits may leave it behind).
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct FuzzTemporaryFolder {
    FuzzTemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirth-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~FuzzTemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzTemporaryFolder(const FuzzTemporaryFolder&) = delete;
    FuzzTemporaryFolder& operator=(const FuzzTemporaryFolder&) = delete;

    std::string path;
};
