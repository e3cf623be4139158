/*
 * Loads an authoring folder's configuration. LoadAuthoringConfig reads InstInfo.txt whole, hands
 * its bytes to ParseSetupConfig together with a FolderPictures source, and turns the parse result
 * into a message. FolderPictures gives the parser page pictures only through its folder-confined
 * Read, so a picture name can never reach a file outside the folder.
 */
#include "install/data/AuthoringFolder.h"

#include <cstdint>
#include <vector>

#include "install/data/TextBlock.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"

namespace {

// Page pictures of an authoring folder, read only from inside it.
class FolderPictures : public PagePictureSource {
public:
    explicit FolderPictures(std::string folder) : folder_(std::move(folder)) {}
    bool Read(const std::string& file, std::vector<uint8_t>& bytes) override
    {
        // The path kind is checked before reading, so a name that leaves the folder or names a
        // folder is refused without opening anything; each picture is capped at 64 MiB (64 << 20
        // bytes).
        return platform::GetConfinedPathKind(folder_, file) == platform::PathKind::File &&
               platform::ReadWholeFile(folder_ + file, bytes, size_t{64} << 20);
    }

private:
    std::string folder_;
};

// Each failing result becomes a message with the offending name inserted unchanged; kSetupParsed
// gives the empty string that callers take as success.
std::string ParseErrorText(const SetupParseError& error)
{
    switch (error.result) {
    case kSetupPictureUnreadable:
        return "cannot load the page picture '" + error.subject + "'";
    case kSetupBadInstallSize:
        return "'" + error.subject + "' is no valid install size";
    case kSetupTooManyPictures:
        return "too many page pictures or animations at '" + error.subject + "'";
    case kSetupParsed:
        break;
    }
    return {};
}

}  // namespace

std::string LoadAuthoringConfig(const std::string& folder, SetupConfig& config, const SetupParseProgress& progress)
{
    std::vector<uint8_t> text;
    // The read is capped one byte under kMaxTextBlockLength, so a longer InstInfo.txt fails here
    // instead of reaching the parser.
    if (!platform::ReadWholeFile(folder + "InstInfo.txt", text, kMaxTextBlockLength - 1))
        return "cannot read " + folder + "InstInfo.txt";
    FolderPictures pictures(folder);
    return ParseErrorText(
        ParseSetupConfig({reinterpret_cast<const char*>(text.data()), text.size()}, config, &pictures, progress));
}
