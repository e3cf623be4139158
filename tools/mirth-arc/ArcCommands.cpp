/*
 * Implements the pack, list and extract commands on top of the game's CArchive reader and
 * BuildArchive. Every path passes through platform::EnginePath before use. Entry names are stored
 * in Shift-JIS and converted to UTF-8 for files on disk and for messages. OpenArchive first probes
 * the file, both to report a missing archive plainly and to learn its size, which ExtractArchive
 * uses for its default output cap. Each failure is written to `err` and becomes exit status 1.
 */
#include "tools/mirth-arc/ArcCommands.h"

#include <algorithm>
#include <filesystem>

#include "game/resources/CArchive.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "tools/mirth-arc/ArchiveWriter.h"

namespace {

// Honest archives expand at most about 9 times (LZSS); only entries sharing their data
// can make extraction write more than this.
constexpr uint64_t kDefaultOutputFactor = 16;

// Opens `archive` without the reader's message box for a missing file; fills `size`.
bool OpenArchive(CArchive& reader, const std::string& archive, const std::string& key, uint64_t& size,
                 std::ostream& err)
{
    // The probe opens the file on its own so that a missing archive is reported here. The size it
    // reads is what ExtractArchive multiplies for its default cap.
    const std::string path = platform::EnginePath(archive);
    platform::InputFile probe;
    if (!probe.Open(path)) {
        err << "mirth-arc: cannot open " << archive << "\n";
        return false;
    }
    size = probe.Size();
    probe.Close();
    // The key is set before Open, so a wrong key makes Open fail and is reported as "not an
    // archive".
    reader.SetKey(key.c_str());
    if (!reader.Open(path.c_str())) {
        err << "mirth-arc: " << archive << " is not an archive (or the key is wrong)\n";
        return false;
    }
    return true;
}

// An entry name for a terminal or a log: UTF-8, with control characters and backslashes
// written as escapes, so every name stays on its own line.
std::string Printable(const std::string& sjisName)
{
    return platform::WithControlEscapes(platform::SjisToUtf8(sjisName), true);
}

// Entry names come from the archive: one plain file name, or nothing to write.
bool IsPlainFileName(const std::string& utf8)
{
    // ExtractArchive joins this name onto the target folder, so refusing "", ".", ".." and any '/'
    // or '\\' keeps the written file inside that folder. For example, "..\\save.dat" is refused.
    return !utf8.empty() && utf8 != "." && utf8 != ".." && utf8.find_first_of("/\\") == std::string::npos;
}

// What is wrong with a file operand of pack, or nothing. A backslash is a folder separator
// to the game and once was to this tool, so such names are refused rather than guessed at.
std::string PackOperandProblem(const std::string& file)
{
    // Checked on the whole operand, folder part included, before the base name is taken.
    if (file.find('\\') != std::string::npos) return "backslashes are not allowed in file names";
    // An operand ending in a separator, such as "data/", has an empty filename and is refused.
    const std::string base = std::filesystem::path(file).filename().string();
    if (base.empty() || base == "." || base == "..") return "not a file name";
    return {};
}

// The entries present or damaged, leaving out those the game treats as absent.
std::vector<const CArchiveEntry*> InDirectoryOrder(const CArchive& reader)
{
    std::vector<const CArchiveEntry*> entries;
    for (const auto& [name, entry] : reader.Directory())
        if (reader.Find(entry.name.c_str()) || entry.damaged) entries.push_back(&entry);
    // The directory is looked up by normalized name, so its iteration order is not file order;
    // sorting by position restores file order.
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->position < b->position; });
    return entries;
}

}  // namespace

// All files are read and checked before anything is written, and WriteFileAtomic writes the image
// in one step, so any error leaves an existing archive as it was.
int PackArchive(const std::string& archive, const std::vector<std::string>& files, const std::string& key,
                bool compress, std::ostream& err)
{
    std::vector<ArchiveFile> entries;
    for (const std::string& file : files) {
        if (std::string problem = PackOperandProblem(file); !problem.empty()) {
            err << "mirth-arc: " << file << ": " << problem << "\n";
            return 1;
        }
        ArchiveFile entry;
        if (!platform::ReadWholeFile(platform::EnginePath(file), entry.content)) {
            err << "mirth-arc: cannot read " << file << "\n";
            return 1;
        }
        const std::string base = std::filesystem::path(file).filename().string();
        entry.name = platform::Utf8ToSjis(base);
        // The round trip catches characters Shift-JIS cannot hold, such as an emoji, which would
        // otherwise be stored under a different name.
        if (platform::SjisToUtf8(entry.name) != base) {
            err << "mirth-arc: " << base << " cannot be written in Shift-JIS\n";
            return 1;
        }
        entries.push_back(std::move(entry));
    }
    std::vector<uint8_t> image;
    if (std::string error = BuildArchive(entries, key, compress, image); !error.empty()) {
        // BuildArchive's messages quote entry names in Shift-JIS.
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
    uint64_t size = 0;
    if (!OpenArchive(reader, archive, key, size, err)) return 1;
    std::vector<const CArchiveEntry*> entries;
    // Unlike InDirectoryOrder, every directory entry is listed, including absent and damaged ones.
    for (const auto& [name, entry] : reader.Directory()) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->position < b->position; });
    for (const CArchiveEntry* entry : entries)
        out << entry->position << '\t' << Printable(entry->name) << '\t' << entry->unpackedSize << '\t'
            << entry->storedSize << '\n';
    return 0;
}

int ExtractArchive(const std::string& archive, const std::string& key, const std::string& folder,
                   const std::vector<std::string>& names, std::ostream& err, uint64_t maxOutput)
{
    CArchive reader;
    uint64_t archiveSize = 0;
    if (!OpenArchive(reader, archive, key, archiveSize, err)) return 1;
    // A cap of 0 means the default: for example, a 1,000,000-byte archive allows 16,000,000 bytes
    // in all.
    if (maxOutput == 0) maxOutput = std::max<uint64_t>(archiveSize, 1) * kDefaultOutputFactor;
    std::vector<const CArchiveEntry*> wanted;
    for (const std::string& name : names) {
        const std::string sjisName = platform::Utf8ToSjis(name);
        const auto found = reader.Directory().find(CArchive::NormalizeName(sjisName));
        // A damaged entry passes this check even though Find rejects it, so it is reported with
        // the others in the loop below.
        const bool damaged = found != reader.Directory().end() && found->second.damaged;
        if (!damaged && !reader.Find(sjisName.c_str())) {
            err << "mirth-arc: " << name << " is not in " << archive << "\n";
            return 1;
        }
        wanted.push_back(&found->second);
    }
    // With no names given, every present or damaged entry is extracted in file order.
    if (names.empty()) wanted = InDirectoryOrder(reader);
    if (!platform::CreateDirectories(platform::EnginePath(folder))) {
        err << "mirth-arc: cannot create " << folder << "\n";
        return 1;
    }
    int status = 0;
    uint64_t written = 0;
    for (const CArchiveEntry* entry : wanted) {
        const std::string fileName = platform::SjisToUtf8(entry->name);
        if (entry->damaged) {
            err << "mirth-arc: " << Printable(entry->name) << " is damaged: its data lies outside " << archive
                << " or cannot give its size\n";
            status = 1;
            continue;
        }
        if (!IsPlainFileName(fileName)) {
            err << "mirth-arc: skipped " << Printable(entry->name) << ": not a plain file name\n";
            status = 1;
            continue;
        }
        // Comparing against the remaining budget keeps `written` at or below `maxOutput` and
        // avoids overflowing the sum. With a cap of 100, 60 already written and a 50-byte entry,
        // 50 > 40, so extraction stops.
        if (entry->unpackedSize > maxOutput - written) {
            err << "mirth-arc: stopped before " << Printable(entry->name) << ": extracting it would write more than "
                << maxOutput << " bytes in all (--max-output)\n";
            return 1;
        }
        // The budget is charged before the read, so an entry whose read fails still counts toward
        // the cap.
        written += entry->unpackedSize;
        std::vector<uint8_t> content(entry->unpackedSize);
        const std::string target = platform::EnginePath((std::filesystem::path(folder) / fileName).string());
        // `content` holds exactly unpackedSize bytes, the amount ReadWhole fills.
        if (!reader.ReadWhole(entry->name.c_str(), content.data())) {
            err << "mirth-arc: " << Printable(entry->name) << " is damaged: its data ends early\n";
            status = 1;
        } else if (!platform::WriteFileAtomic(target, content.data(), content.size())) {
            err << "mirth-arc: cannot write " << Printable(entry->name) << "\n";
            status = 1;
        }
    }
    // The status is 1 if any entry was damaged, skipped or not written; the rest are still on
    // disk.
    return status;
}
