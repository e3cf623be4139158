// Everything that makes the engine play one particular product: its title, window class,
// mutex names, registry key and the scrambling keys of its files. The defaults are built
// in; a settings file installed next to the program ("product.ini") may override each one.
// Like every engine text the values are Shift-JIS.
#pragma once
#include <string>

struct ProductDefinition {
    std::string title = "\x90\xaf\x91\x9a\x82\xcc\x83\x52\x83\x8b\x83\x94\x83\x40\x83\x8b\x83\x66\x83\x42\x83\x58\x81\x69\x91\xcc\x8c\xb1\x94\xc5\x81\x6a";  // "星霜のコルヴァルディス（体験版）"
    std::string windowClass = "MIRTH_ADV_SYSTEM_APP_KORVALDIS_T_CLASS";
    std::string appMutex = "KORVALDIS_t_app";
    std::string menuMutex = "KORVALDIS_t_menu";
    std::string registryKey = "Software\\Hollin\\Korvaldis_t";
    std::string archiveKey = "KORVALDIS";
    std::string saveKey = "quiltmap";
    std::string readStatusKey = "wren";
};

// The product of this run: the defaults, overridden by "product.ini" next to the program.
const ProductDefinition& Product();

// The defaults overridden by the keys (Title, WindowClass, AppMutex, MenuMutex,
// RegistryKey, ArchiveKey, SaveKey, ReadStatusKey) of the settings file at engine path
// `iniPath`; a missing file or key, or an empty value, keeps the default.
ProductDefinition LoadProductDefinition(const std::string& iniPath);
