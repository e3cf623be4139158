// mirth-lint [--archive ARCHIVE] [--key KEY] [--list] SCRIPT...
// Prescans each script (a file, or an entry of ARCHIVE) as the game would and prints one
// finding per line as "file:line: message", in UTF-8. Exit status 1 when anything was
// found or a script could not be read, 2 for a usage error.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/engine/ProductDefinition.h"
#include "game/resources/CArchive.h"
#include "game/script/ScriptLinter.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"

namespace {

struct Options {
    std::string archivePath;
    std::string key;
    bool keyGiven = false;
    bool list = false;
    std::vector<std::string> scripts;
};

int Usage()
{
    std::fprintf(stderr, "usage: mirth-lint [--archive ARCHIVE] [--key KEY] [--list] SCRIPT...\n");
    return 2;
}

// Only regular files are read, so a FIFO named as a script cannot make the tool wait.
bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(platform::EnginePath(path.string()), bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool ReadEntry(const CArchive& archive, std::string_view sjisName, std::string& text)
{
    const std::string name(sjisName);
    uint32_t size = 0;
    if (!archive.GetSize(name.c_str(), &size)) return false;
    std::vector<uint8_t> bytes(size);
    if (!archive.Read(name.c_str(), bytes.data())) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// Script names inside scripts are Shift-JIS entry names; beside a file they are looked for
// in the same folder, confined to it. The folder is listed once, so a script naming
// thousands of missing scripts costs no call to the system for each.
class SiblingScripts {
public:
    explicit SiblingScripts(std::filesystem::path folder) : folder_(std::move(folder))
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.empty() ? "." : folder_, error))
            names_.insert(entry.path().filename().string());
    }

    bool Read(std::string_view sjisName, std::string& text) const
    {
        if (!platform::IsConfinedRelativePath(sjisName)) return false;
        const std::string native = platform::NativePath(sjisName);
        if (native.find('/') == std::string::npos && !names_.count(native)) return false;
        return ReadFile(folder_ / native, text);
    }

private:
    std::filesystem::path folder_;
    std::unordered_set<std::string> names_;
};

void Print(const std::string& file, int line, const std::string& sjisMessage)
{
    std::printf("%s:%d: %s\n", file.c_str(), line, platform::SjisToUtf8(sjisMessage).c_str());
}

int CheckScript(const Options& options, const CArchive* archive, const std::string& script)
{
    std::string text;
    const std::string sjisName = platform::Utf8ToSjis(script);
    const bool read = archive ? ReadEntry(*archive, sjisName, text) : ReadFile(script, text);
    if (!read) {
        std::printf("%s:0: cannot read the script\n", script.c_str());
        return 1;
    }
    const SiblingScripts siblings(archive ? std::filesystem::path() : std::filesystem::path(script).parent_path());
    ScriptLinter linter([&](std::string_view name, std::string& out) {
        return archive ? ReadEntry(*archive, name, out) : siblings.Read(name, out);
    });
    const std::vector<LintFinding> findings = linter.Check(text);
    if (options.list) {
        for (int i = 0; i < linter.Lines().Count(); ++i) {
            const ScriptLine line = *linter.Lines().Fetch(i);
            Print(script, line.sourceLine, "line " + std::to_string(i) + ": " + std::string(line.text));
        }
        for (const LabelEntry& label : linter.Labels().Entries())
            Print(script, label.sourceLine, "label " + label.name + " -> line " + std::to_string(label.lineIndex));
    }
    for (const LintFinding& finding : findings) Print(script, finding.sourceLine, finding.message);
    std::fprintf(stderr, "%s: %d logical lines, %zu labels, %zu findings\n", script.c_str(), linter.Lines().Count(),
                 linter.Labels().Entries().size(), findings.size());
    return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--archive" && i + 1 < argc) options.archivePath = argv[++i];
        else if (arg == "--key" && i + 1 < argc) {
            options.key = argv[++i];
            options.keyGiven = true;
        } else if (arg == "--list") options.list = true;
        else if (arg == "--help" || arg == "-h" || (arg.size() > 1 && arg[0] == '-')) return Usage();
        else options.scripts.push_back(arg);
    }
    if (options.scripts.empty()) return Usage();

    // Archive code reports through message boxes; here they go nowhere and the tool
    // prints its own line instead.
    platform::HeadlessHost host;
    std::unique_ptr<CArchive> archive;
    if (!options.archivePath.empty()) {
        archive = std::make_unique<CArchive>();
        archive->SetKey(options.keyGiven ? options.key.c_str() : Product().archiveKey.c_str());
        if (!archive->Open(platform::EnginePath(options.archivePath).c_str())) {
            std::fprintf(stderr, "%s: cannot open the archive\n", options.archivePath.c_str());
            return 1;
        }
    }
    int status = 0;
    for (const std::string& script : options.scripts)
        if (CheckScript(options, archive.get(), script)) status = 1;
    return status;
}
