/*
 * Answers what the listing and extraction commands need about each packed entry: whether it is
 * compressed, its bytes, its size, and writing every entry under a folder. Compression is judged
 * from the "[FILES]" entries by name, so reading and sizing both go through
 * PackedEntryIsCompressed. Names are walked by whole Shift-JIS characters, so the second byte of a
 * double-byte character is never taken for a separator.
 */
#include "install/data/PackedFiles.h"

#include "install/data/compManager.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"

namespace {

std::string WithBackslashes(std::string_view name)
{
    std::string text(name);
    // Stepping by whole characters means only a real single-byte '/' becomes a backslash.
    for (size_t i = 0; i < text.size(); i += platform::SjisCharLengthByPair(text, i))
        if (text[i] == '/')
            text[i] = '\\';
    return text;
}

bool StartsWithFolder(std::string_view name, std::string_view folder)
{
    // The folder must be followed by a backslash in `name`, so "data" matches "data\a.bin" but not
    // "database.bin" or "data" itself.
    return name.size() > folder.size() && name[folder.size()] == '\\' && name.substr(0, folder.size()) == folder;
}

// The folder part of `name` (empty for a bare name), cut at whole characters.
std::string ParentFolder(std::string_view name)
{
    // `cut` stays 0 for a bare name; for "a\b\c.txt" it ends at 3, giving "a\b" without the
    // trailing backslash.
    size_t cut = 0;
    for (size_t i = 0; i < name.size(); i += platform::SjisCharLengthByPair(name, i))
        if (name[i] == '\\')
            cut = i;
    return std::string(name.substr(0, cut));
}

}  // namespace

bool PackedEntryIsCompressed(const SetupConfig& config, const PackedIndex& index, size_t entry)
{
    if (entry < index.pictureCount)
        return true;
    const std::string name = WithBackslashes(index.names[entry]);
    // The first "[FILES]" entry that matches exactly or as an enclosing folder decides; an entry
    // matched by none counts as stored.
    for (const SetupFileEntry& file : config.files) {
        const std::string source = WithBackslashes(file.source);
        if (source == name || StartsWithFolder(name, source))
            return file.compressed == 1;
    }
    return false;
}

bool ReadPackedFile(const SetupConfig& config, const PackedIndex& index, size_t entry, std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> packed;
    if (!ReadPackedEntry(index, entry, packed))
        return false;
    if (!PackedEntryIsCompressed(config, index, entry)) {
        bytes = std::move(packed);
        return true;
    }
    return compManager::Expand(packed.data(), packed.size(), bytes, kMaxExpandedEntry) == compManager::kOk;
}

bool PackedFileSize(const SetupConfig& config, const PackedIndex& index, size_t entry, uint64_t& size)
{
    uint64_t offset = 0;
    if (!PackedEntryExtent(index, entry, offset, size))
        return false;
    if (!PackedEntryIsCompressed(config, index, entry))
        return true;
    // compManager output starts with its method byte and the 32-bit expanded length.
    uint8_t header[compManager::kHeaderSize];
    platform::InputFile file;
    if (size < sizeof header || !file.Open(index.exePath) || !file.Seek(offset) || !file.Read(header, sizeof header))
        return false;
    // The expanded length is little-endian in bytes 1 to 4; e.g. bytes 00 10 00 00 give 4096.
    size = header[1] | uint64_t{header[2]} << 8 | uint64_t{header[3]} << 16 | uint64_t{header[4]} << 24;
    return true;
}

bool ExtractPackedFiles(const SetupConfig& config, const PackedIndex& index, std::string_view folder,
                        std::vector<std::string>& refused)
{
    bool ok = true;
    for (size_t i = 0; i < index.offsets.size(); ++i) {
        const std::string name = WithBackslashes(index.names[i]);
        const std::string parent = ParentFolder(name);
        std::vector<uint8_t> bytes;
        // A name is refused before any folder is made when it could leave `folder` or its parent
        // resolves to PathKind::Other.
        const bool confined = platform::IsConfinedRelativePath(name) &&
                              (parent.empty() || platform::GetConfinedPathKind(folder, parent) != platform::PathKind::Other);
        if (!confined) {
            refused.push_back(index.names[i]);
            ok = false;
            continue;
        }
        // A failed folder creation only marks failure; the checks and the write are still
        // attempted.
        if (!parent.empty() && !platform::CreateDirectories(std::string(folder) + parent))
            ok = false;
        // The folders just made may have been swapped for links meanwhile: check again.
        const platform::PathKind target = platform::GetConfinedPathKind(folder, name);
        if (target == platform::PathKind::Other || target == platform::PathKind::Folder) {
            refused.push_back(index.names[i]);
            ok = false;
            continue;
        }
        // Read or write faults mark failure without stopping the loop, so the remaining entries
        // are still written.
        if (!ReadPackedFile(config, index, i, bytes) ||
            !platform::WriteFileAtomic(std::string(folder) + name, bytes.data(), bytes.size()))
            ok = false;
    }
    return ok;
}
