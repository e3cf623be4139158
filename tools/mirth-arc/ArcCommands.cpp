#include "tools/mirth-arc/ArcCommands.h"

#include <algorithm>
#include <filesystem>

#include "game/resources/CArchive.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "tools/mirth-arc/ArchiveWriter.h"

namespace {

// Opens `archive` without the reader's message box for a missing file.
bool OpenArchive(CArchive& reader, const std::string& archive, const std::string& key, std::ostream& err)
{
    const std::string path = platform::EnginePath(archive);
    platform::InputFile probe;
    if (!probe.Open(path)) {
        err << "mirth-arc: cannot open " << archive << "\n";
        return false;
    }
    probe.Close();
    reader.SetKey(key.c_str());
    if (!reader.Open(path.c_str())) {
        err << "mirth-arc: " << archive << " is not an archive (or the key is wrong)\n";
        return false;
    }
    return true;
}

// Entry names come from the archive: one plain file name, or nothing to write.
bool IsPlainFileName(const std::string& utf8)
{
    return !utf8.empty() && utf8 != "." && utf8 != ".." && utf8.find_first_of("/\\") == std::string::npos;
}

}  // namespace

int PackArchive(const std::string& archive, const std::vector<std::string>& files, const std::string& key,
                bool compress, std::ostream& err)
{
    std::vector<ArchiveFile> entries;
    for (const std::string& file : files) {
        ArchiveFile entry;
        if (!platform::ReadWholeFile(platform::EnginePath(file), entry.content)) {
            err << "mirth-arc: cannot read " << file << "\n";
            return 1;
        }
        const std::string base = std::filesystem::path(file).filename().string();
        entry.name = platform::Utf8ToSjis(base);
        if (platform::SjisToUtf8(entry.name) != base) {
            err << "mirth-arc: " << base << " cannot be written in Shift-JIS\n";
            return 1;
        }
        entries.push_back(std::move(entry));
    }
    std::vector<uint8_t> image;
    if (std::string error = BuildArchive(entries, key, compress, image); !error.empty()) {
        err << "mirth-arc: " << platform::SjisToUtf8(error) << "\n";
        return 1;
    }
    if (!platform::WriteFileAtomic(platform::EnginePath(archive), image.data(), image.size())) {
        err << "mirth-arc: cannot write " << archive << "\n";
        return 1;
    }
    return 0;
}

int ListArchive(const std::string& archive, const std::string& key, std::ostream& out, std::ostream& err)
{
    CArchive reader;
    if (!OpenArchive(reader, archive, key, err)) return 1;
    std::vector<const CArchiveEntry*> entries;
    for (const auto& [name, entry] : reader.Directory()) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->position < b->position; });
    for (const CArchiveEntry* entry : entries)
        out << entry->position << '\t' << platform::SjisToUtf8(entry->name) << '\t' << entry->unpackedSize << '\t'
            << entry->storedSize << '\n';
    return 0;
}

int ExtractArchive(const std::string& archive, const std::string& key, const std::string& folder,
                   const std::vector<std::string>& names, std::ostream& err)
{
    CArchive reader;
    if (!OpenArchive(reader, archive, key, err)) return 1;
    std::vector<const CArchiveEntry*> wanted;
    for (const std::string& name : names) {
        const CArchiveEntry* entry = reader.Find(platform::Utf8ToSjis(name).c_str());
        if (!entry) {
            err << "mirth-arc: " << name << " is not in " << archive << "\n";
            return 1;
        }
        wanted.push_back(entry);
    }
    if (names.empty()) {
        for (const auto& [name, entry] : reader.Directory())
            if (reader.Find(entry.name.c_str())) wanted.push_back(&entry);
        std::sort(wanted.begin(), wanted.end(), [](auto* a, auto* b) { return a->position < b->position; });
    }
    if (!platform::CreateDirectories(platform::EnginePath(folder))) {
        err << "mirth-arc: cannot create " << folder << "\n";
        return 1;
    }
    int status = 0;
    for (const CArchiveEntry* entry : wanted) {
        const std::string fileName = platform::SjisToUtf8(entry->name);
        if (!IsPlainFileName(fileName)) {
            err << "mirth-arc: skipped " << fileName << ": not a plain file name\n";
            status = 1;
            continue;
        }
        std::vector<uint8_t> content(entry->unpackedSize);
        const std::string target = platform::EnginePath((std::filesystem::path(folder) / fileName).string());
        if (!reader.Read(entry->name.c_str(), content.data()) ||
            !platform::WriteFileAtomic(target, content.data(), content.size())) {
            err << "mirth-arc: cannot extract " << fileName << "\n";
            status = 1;
        }
    }
    return status;
}
