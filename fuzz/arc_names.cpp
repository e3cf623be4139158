// Feeds entry names to mirth-arc. An odd first byte makes the rest an archive image whose
// names are hostile: listing keeps one entry per line and extraction writes only plain
// files straight inside its folder. An even one makes the rest file operands, one a line,
// packed, listed and extracted again: every operand pack accepts comes back under its
// base name with its content. Everything stays in memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"
#include "tools/mirth-arc/ArcCommands.h"

namespace {

constexpr char kArchive[] = "names.arc";
constexpr char kFolder[] = "out";

void CheckListing(const std::string& listing, size_t expectedLines)
{
    size_t lines = 0;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line); ++lines) {
        if (std::count(line.begin(), line.end(), '\t') != 3) std::abort();
        for (char c : line)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) std::abort();
    }
    if (expectedLines != SIZE_MAX && lines != expectedLines) std::abort();
}

void ExtractHostileArchive(platform::MemoryFileSystem& files, const std::string& key)
{
    std::ostringstream out, err;
    ListArchive(kArchive, key, out, err);
    CheckListing(out.str(), SIZE_MAX);
    ExtractArchive(kArchive, key, kFolder, {}, err);
    for (const std::string& path : files.Paths()) {
        if (path == kArchive) continue;
        const std::string native = platform::NativePath(path);
        const std::string name = native.substr(std::min(native.size(), sizeof kFolder));
        if (native.compare(0, sizeof kFolder, std::string(kFolder) + "/") != 0 || name.empty() || name == "." ||
            name == ".." || name.find('/') != std::string::npos)
            std::abort();
    }
}

void PackOperands(platform::MemoryFileSystem& files, const std::string& key, bool compress, const std::string& text)
{
    std::vector<std::string> operands;
    std::istringstream in(text);
    for (std::string line; operands.size() < 8 && std::getline(in, line);) {
        operands.push_back(line);
        files.Mount(platform::EnginePath(line), line);
    }
    std::ostringstream out, err;
    if (PackArchive(kArchive, operands, key, compress, err) != 0) return;
    ListArchive(kArchive, key, out, err);
    CheckListing(out.str(), operands.size());
    if (ExtractArchive(kArchive, key, kFolder, {}, err) != 0) std::abort();
    for (const std::string& operand : operands) {
        const std::string base = std::filesystem::path(operand).filename().string();
        const auto written = files.Contents(platform::EnginePath(std::string(kFolder) + "/" + base));
        if (!written || std::string(written->begin(), written->end()) != operand) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    platform::MemoryFileSystem files;
    platform::HeadlessHost host;
    host.UseFiles(files);
    const std::string key = (data[0] & 2) ? "KORVALDIS" : "";
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        files.Mount(kArchive, rest);
        ExtractHostileArchive(files, key);
    } else {
        PackOperands(files, key, (data[0] & 4) != 0, rest);
    }
    return 0;
}
