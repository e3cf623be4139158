/*
 * Opens a keyed archive once, keeping only its descrambled directory in a map keyed by the folded
 * name. Open rejects a directory larger than the file and marks entries whose data lies outside it
 * as absent. Find and GetSize use that map alone, while Read and ReadWhole reopen the file at
 * path_, seek to the entry and copy or decode its bytes into the caller's buffer.
 */
#include "game/resources/CArchive.h"

#include "game/base/LittleEndian.h"

#include <cstring>
#include <vector>

#include "game/base/CLog.h"
#include "game/resources/LzssDecoder.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/Host.h"

namespace {

constexpr size_t kMaxKeyLength = 255;
constexpr size_t kMaxNameLength = 255;

}  // namespace

void CArchive::SetKey(const char* key)
{
    // A null key acts like an empty one, which skips descrambling; longer keys are cut to 255
    // bytes.
    key_.assign(key ? key : "");
    if (key_.size() > kMaxKeyLength) key_.resize(kMaxKeyLength);
}

std::string CArchive::NormalizeName(std::string_view name)
{
    // Names are cut to 255 bytes before folding, so two names alike in their first 255 bytes find
    // the same entry.
    return platform::LowerAsciiBytes(name.substr(0, kMaxNameLength));
}

void CArchive::ShowMissingFile(const std::string& path) const
{
    // The path as the player's system writes it, not in the engine's own form.
    const std::string text = platform::ShownPath(path) + "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8c\xa9\x93\x96\x82\xbd\x82\xe8\x82\xdc\x82\xb9\x82\xf1\n";  // "ファイルが見当たりません\n"
    MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
}

int CArchive::Open(const char* path)
{
    const std::string archivePath(path ? path : "");
    platform::InputFile file;
    if (!file.Open(archivePath)) {
        ShowMissingFile(archivePath);
        return 0;
    }
    // Cleared only once the file opens; a later failure leaves opened_ 0 and an empty directory,
    // while path_ keeps the previous archive.
    directory_.clear();
    opened_ = 0;
    entryCount_ = 0;

    uint8_t header[kHeaderSize];
    const uint64_t fileSize = file.Size();
    if (!file.Read(header, sizeof header)) {
        g_errorLog.Format("%s: no archive header", platform::ShownPath(archivePath).c_str());
        return 0;
    }
    const uint32_t count = ReadLe32(header);
    const uint32_t compressed = ReadLe32(header + 4);
    // Checked before allocating: a count the file cannot hold is a damaged archive.
    const uint64_t directorySize = uint64_t{count} * kEntrySize;
    // The header read succeeded, so fileSize is at least 8 and the subtraction cannot wrap. For
    // example, 1000 entries need 44000 directory bytes, which means a file of at least 44008.
    if (directorySize > fileSize - kHeaderSize) {
        g_errorLog.Format("%s: directory of %u entries does not fit", platform::ShownPath(archivePath).c_str(), count);
        return 0;
    }
    std::vector<uint8_t> stream(directorySize);
    if (!file.Read(stream.data(), stream.size())) {
        g_errorLog.Format("%s: directory cannot be read", platform::ShownPath(archivePath).c_str());
        return 0;
    }
    // Each directory byte gets the key byte at i modulo the key length added to it, with 8-bit
    // wraparound; entry data is not touched.
    if (!key_.empty())
        for (size_t i = 0; i < stream.size(); ++i)
            stream[i] = static_cast<uint8_t>(stream[i] + static_cast<uint8_t>(key_[i % key_.size()]));

    for (uint32_t position = 0; position < count; ++position) {
        const uint8_t* raw = stream.data() + size_t{position} * kEntrySize;
        // A name of exactly 32 bytes fills its field and has no NUL; the field bounds it.
        const void* nul = std::memchr(raw, 0, kNameSize);
        const size_t nameLength = nul ? static_cast<const uint8_t*>(nul) - raw : kNameSize;
        CArchiveEntry entry;
        entry.name.assign(reinterpret_cast<const char*>(raw), nameLength);
        entry.unpackedSize = ReadLe32(raw + 32);
        entry.storedSize = ReadLe32(raw + 36);
        entry.offset = ReadLe32(raw + 40);
        entry.position = position;
        // Data outside the file, or a size its stored bytes cannot give, makes the entry
        // absent, so no caller allocates for it.
        const bool inFile = uint64_t{entry.offset} + entry.storedSize <= fileSize;
        // Uncompressed entries must store exactly what they unpack to, which lets ReadEntry copy
        // storedSize bytes into a buffer sized for unpackedSize.
        const bool sizeFits = compressed ? entry.unpackedSize <= lzss::MaxDecodedSize(entry.storedSize)
                                         : entry.unpackedSize == entry.storedSize;
        if (!inFile || !sizeFits) {
            g_errorLog.Format("%s: entry %u is damaged", platform::ShownPath(archivePath).c_str(), position);
            entry.storedSize = 0;
            entry.damaged = true;
        }
        std::string key = NormalizeName(entry.name);
        // Insert-or-assign means the later of two entries with the same folded name replaces the
        // earlier.
        directory_.insert_or_assign(std::move(key), std::move(entry));
    }
    compressed_ = compressed;
    entryCount_ = count;
    opened_ = 1;
    path_ = archivePath;
    return 1;
}

const CArchiveEntry* CArchive::Find(const char* name) const
{
    const auto found = directory_.find(NormalizeName(name ? name : ""));
    // Damaged entries have storedSize 0 and so are absent here, as is any entry stored with no
    // bytes.
    if (found == directory_.end() || found->second.storedSize == 0) return nullptr;
    return &found->second;
}

int CArchive::GetSize(const char* name, uint32_t* size) const
{
    const CArchiveEntry* entry = Find(name);
    // An absent entry also reports a size of 0, never a stale value.
    if (size) *size = entry ? entry->unpackedSize : 0;
    return entry ? 1 : 0;
}

int CArchive::Read(const char* name, uint8_t* buffer) const
{
    return ReadEntry(name, buffer, false);
}

int CArchive::ReadWhole(const char* name, uint8_t* buffer) const
{
    return ReadEntry(name, buffer, true);
}

int CArchive::ReadEntry(const char* name, uint8_t* buffer, bool wholeStream) const
{
    const CArchiveEntry* entry = Find(name);
    if (!entry) return 0;
    platform::InputFile file;
    if (!file.Open(path_)) {
        ShowMissingFile(path_);
        return 0;
    }
    // A short read is a failure: the caller never gets a half-filled buffer as content.
    if (!file.Seek(entry->offset)) {
        g_errorLog.Format("%s: cannot seek to %s", platform::ShownPath(path_).c_str(), entry->name.c_str());
        // On every failure after Find, the caller's buffer is cleared for the full unpackedSize,
        // so it must hold that many bytes.
        std::memset(buffer, 0, entry->unpackedSize);
        return 0;
    }
    if (!compressed_) {
        if (file.Read(buffer, entry->storedSize)) return 1;
        g_errorLog.Format("%s: %s is cut short", platform::ShownPath(path_).c_str(), entry->name.c_str());
        std::memset(buffer, 0, entry->unpackedSize);
        return 0;
    }
    std::vector<uint8_t> stored(entry->storedSize);
    if (!file.Read(stored.data(), stored.size())) {
        g_errorLog.Format("%s: %s is cut short", platform::ShownPath(path_).c_str(), entry->name.c_str());
        std::memset(buffer, 0, entry->unpackedSize);
        return 0;
    }
    // All stored bytes were there; a stream that ends early leaves zeros behind it.
    const size_t produced = lzss::Decode(stored.data(), stored.size(), buffer, entry->unpackedSize);
    if (produced == entry->unpackedSize) return 1;
    g_errorLog.Format("%s: %s decodes to %zu of %u bytes", platform::ShownPath(path_).c_str(), entry->name.c_str(), produced,
                      entry->unpackedSize);
    // Read (wholeStream false) still reports success for a stream that ends early, with zeros
    // after the decoded part.
    return wholeStream ? 0 : 1;
}
