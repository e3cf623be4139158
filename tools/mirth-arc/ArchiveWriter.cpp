/*
 * Builds an archive image in memory: a header of kHeaderSize bytes holding the entry count and a
 * whole-archive compression flag, then kEntrySize bytes of directory per file, then each file's
 * stored bytes in the order given. Names are checked before anything is laid out. Offsets in the
 * directory count from the start of the image. The directory alone is scrambled with the key,
 * after every entry has been filled in.
 */
#include "tools/mirth-arc/ArchiveWriter.h"

#include <limits>
#include <set>

#include "game/resources/CArchive.h"
#include "game/base/LittleEndian.h"
#include "tools/mirth-arc/LzssEncoder.h"

namespace {

std::string CheckNames(const std::vector<ArchiveFile>& files)
{
    std::set<std::string> seen;
    for (const ArchiveFile& file : files) {
        if (file.name.empty() || file.name.size() > CArchive::kNameSize)
            return "entry name must be 1 to 32 bytes: " + file.name;
        if (file.name.find('\0') != std::string::npos) return "entry name holds a NUL byte";
        // Names are compared after NormalizeName, as the game looks them up, so names differing
        // only in A-Z case collide.
        if (!seen.insert(CArchive::NormalizeName(file.name)).second)
            return "two entries would share the name " + file.name;
    }
    return {};
}

}  // namespace

std::string BuildArchive(const std::vector<ArchiveFile>& files, const std::string& key, bool compress,
                         std::vector<uint8_t>& image)
{
    if (std::string error = CheckNames(files); !error.empty()) return error;

    // Computed in 64 bits so that a large file count cannot overflow before the 4 GiB check.
    const uint64_t dataStart = CArchive::kHeaderSize + uint64_t{CArchive::kEntrySize} * files.size();
    std::vector<uint8_t> directory(CArchive::kEntrySize * files.size(), 0);
    std::vector<uint8_t> data;
    for (size_t i = 0; i < files.size(); ++i) {
        const ArchiveFile& file = files[i];
        if (file.content.empty() && !compress)
            return "an empty file cannot be stored (the game treats it as absent); use --compress: " + file.name;
        std::vector<uint8_t> stored = compress ? lzss::Encode(file.content.data(), file.content.size()) : file.content;
        // A compressed empty entry still needs one stored byte to count as present.
        if (stored.empty()) stored.push_back(0);
        const uint64_t offset = dataStart + data.size();
        // Every offset, stored size and unpacked size must fit the directory's 32-bit fields.
        if (offset + stored.size() > std::numeric_limits<uint32_t>::max() ||
            file.content.size() > std::numeric_limits<uint32_t>::max())
            return "the archive would pass 4 GiB at " + file.name;

        uint8_t* entry = directory.data() + i * CArchive::kEntrySize;
        // The directory is zero-filled, so a name shorter than 32 bytes is padded with NULs.
        std::copy(file.name.begin(), file.name.end(), entry);
        WriteLe32(entry + 32, static_cast<uint32_t>(file.content.size()));
        WriteLe32(entry + 36, static_cast<uint32_t>(stored.size()));
        WriteLe32(entry + 40, static_cast<uint32_t>(offset));
        data.insert(data.end(), stored.begin(), stored.end());
    }
    // Each directory byte has a key byte subtracted, cycling through the key and wrapping mod 256.
    // With key bytes 0x41 0x42, directory bytes 0, 1 and 2 lose 0x41, 0x42 and 0x41. An empty key
    // leaves the directory plain.
    for (size_t i = 0; i < directory.size() && !key.empty(); ++i)
        directory[i] = static_cast<uint8_t>(directory[i] - static_cast<uint8_t>(key[i % key.size()]));

    image.assign(CArchive::kHeaderSize, 0);
    WriteLe32(image.data(), static_cast<uint32_t>(files.size()));
    // A single flag covers every entry, which is why pack compresses either all entries or none.
    WriteLe32(image.data() + 4, compress ? 1 : 0);
    image.insert(image.end(), directory.begin(), directory.end());
    image.insert(image.end(), data.begin(), data.end());
    return {};
}
