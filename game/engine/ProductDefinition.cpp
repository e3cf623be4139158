/*
 * Loads the product's identity strings. Product() builds them once from "product.ini" in the
 * program folder: LoadProductDefinition starts from the built-in defaults, reads the file, turns
 * lone LFs into CRs for the key-value table, and copies in each non-empty known key.
 */
#include "game/engine/ProductDefinition.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "game/resources/CKeyValueTable.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"

namespace {

// The file is edited by hand on this system, where lines end in LF alone; the table
// ends lines at CR, so each lone LF becomes one.
std::string WithCarriageReturns(const std::vector<uint8_t>& bytes)
{
    // One byte goes out for each byte in, so the reserve covers the whole result.
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // "a\nb" becomes "a\rb", while "a\r\nb" is kept as is, because its LF follows a CR.
        const bool loneLineFeed = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
        text += loneLineFeed ? '\r' : static_cast<char>(bytes[i]);
    }
    return text;
}

}  // namespace

ProductDefinition LoadProductDefinition(const std::string& iniPath)
{
    ProductDefinition product;
    // With no file there is no message; the defaults are used silently.
    if (platform::GetPathKind(iniPath) == platform::PathKind::Missing) return product;
    std::vector<uint8_t> bytes;
    // The read is capped at the table's own size limit, so a larger file is refused here rather
    // than cut short.
    if (!platform::ReadWholeFile(iniPath, bytes, CKeyValueTable::kMaxFileBytes)) {
        // Playing the built-in product instead must not go unsaid.
        std::fprintf(stderr, "%s cannot be read (not a regular file, or larger than %zu bytes); it is ignored\n",
                     platform::NativePath(iniPath).c_str(), CKeyValueTable::kMaxFileBytes);
        return product;
    }
    CKeyValueTable table;
    const std::string text = WithCarriageReturns(bytes);
    table.Parse(text.data(), text.size());

    const std::pair<const char*, std::string ProductDefinition::*> fields[] = {
        {"Title", &ProductDefinition::title},
        {"WindowClass", &ProductDefinition::windowClass},
        {"AppMutex", &ProductDefinition::appMutex},
        {"MenuMutex", &ProductDefinition::menuMutex},
        {"RegistryKey", &ProductDefinition::registryKey},
        {"ArchiveKey", &ProductDefinition::archiveKey},
        {"SaveKey", &ProductDefinition::saveKey},
        {"ReadStatusKey", &ProductDefinition::readStatusKey},
    };
    for (const auto& [key, field] : fields) {
        // Keys missing from the file are expected to come back empty, so they keep the default as
        // well.
        const std::string& value = table.Get(key);
        if (!value.empty()) product.*field = value;
    }
    return product;
}

const ProductDefinition& Product()
{
    // A function-local static loads the file on the first call only; later calls, and any change
    // to the file during the run, see the same values.
    static const ProductDefinition product = LoadProductDefinition(platform::ExecutableFolder() + "product.ini");
    return product;
}
