#include "game/engine/ProductDefinition.h"

#include <utility>

#include "game/resources/CKeyValueTable.h"
#include "platform/Files.h"

ProductDefinition LoadProductDefinition(const std::string& iniPath)
{
    ProductDefinition product;
    CKeyValueTable table;
    if (!platform::FileExists(iniPath) || !table.LoadFile(iniPath.c_str(), nullptr)) return product;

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
        const std::string& value = table.Get(key);
        if (!value.empty()) product.*field = value;
    }
    return product;
}

const ProductDefinition& Product()
{
    static const ProductDefinition product = LoadProductDefinition(platform::ExecutableFolder() + "product.ini");
    return product;
}
