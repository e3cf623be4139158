/*
 * Copies an installed file's bytes to `out` from one of two places. A name found in the packed
 * index is either expanded whole with compManager, when the source is marked compressed, or copied
 * in chunks from the installer executable. Any other name is opened from the medium, with the disc
 * prompt shown after each failed open. Progress is told byte counts and can cancel the copy at any
 * point it is called.
 */
#include "install/data/OpenSource.h"

#include <vector>

#include "install/data/compManager.h"
#include "platform/Files.h"

namespace {

// Seeks once, then copies `size` bytes in pieces of at most kCopyChunk, so memory stays at one
// chunk for any file size; e.g. 70000 bytes go as 32768, 32768 and 4464. Progress hears about each
// piece only after it is written.
SourceResult CopyChunks(platform::InputFile& in, uint64_t offset, uint64_t size, platform::OutputFile& out,
                        const CopyProgress& progress, SourceResult readFailure)
{
    std::vector<uint8_t> chunk(kCopyChunk);
    if (!in.Seek(offset))
        return readFailure;
    while (size > 0) {
        const size_t piece = size < kCopyChunk ? static_cast<size_t>(size) : kCopyChunk;
        if (!in.Read(chunk.data(), piece))
            return readFailure;
        if (!out.Write(chunk.data(), piece))
            return kSourceWriteFailed;
        size -= piece;
        if (progress && !progress(piece))
            return kSourceCancelled;
    }
    return kSourceCopied;
}

}  // namespace

bool MessageBoxDiscPrompt::AskForDisc(std::string_view discName)
{
    const std::string text = "\x83\x68\x83\x89\x83\x43\x83\x75\x82\xcc\x83\x66\x83\x42\x83\x58\x83\x4e\x82\xf0\x81\x75" +  // "ドライブのディスクを「"
                             std::string(discName) +
                             "\x81\x76\x82\xc9\x93\xfc\x82\xea\x91\xd6\x82\xa6\x82\xc4\x89\xba\x82\xb3\x82\xa2\x81\x42";  // "」に入れ替えて下さい。"
    // Only the Retry button counts as trying again; any other answer gives up.
    return boxes_.Show(owner_, text, "\x83\x66\x83\x42\x83\x58\x83\x4e\x8c\xf0\x8a\xb7",  // "ディスク交換"
                       MB_RETRYCANCEL) == IDRETRY;
}

SourceResult OpenSource(const PackedIndex* index, const SourceFile& source, platform::OutputFile& out,
                        DiscPrompt& prompt, const CopyProgress& progress)
{
    if (index) {
        if (const auto entry = FindPackedEntry(*index, source.name)) {
            // A compressed entry is read and expanded entirely in memory, capped at
            // kMaxExpandedEntry, and progress is told once with the full expanded size.
            if (source.compressed) {
                std::vector<uint8_t> packed, expanded;
                if (!ReadPackedEntry(*index, *entry, packed) ||
                    compManager::Expand(packed.data(), packed.size(), expanded, kMaxExpandedEntry) != compManager::kOk)
                    return kSourceUnreadable;
                if (!out.Write(expanded.data(), expanded.size()))
                    return kSourceWriteFailed;
                return !progress || progress(expanded.size()) ? kSourceCopied : kSourceCancelled;
            }
            uint64_t offset = 0, size = 0;
            platform::InputFile in;
            if (!PackedEntryExtent(*index, *entry, offset, size) || !in.Open(index->exePath))
                return kSourceUnreadable;
            return CopyChunks(in, offset, size, out, progress, kSourceUnreadable);
        }
    }
    // No index, or a name missing from it, falls back to the medium; the loop keeps asking until
    // the file opens, so several disc swaps are allowed.
    platform::InputFile in;
    while (!in.Open(source.path))
        if (!prompt.AskForDisc(source.discName))
            return kSourceCancelled;
    return CopyChunks(in, 0, in.Size(), out, progress, kSourceUnreadable);
}
