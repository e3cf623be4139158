// setup.ini: the configuration text as one scrambled text block.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Reads `folder`InstInfo.txt and writes `folder`setup.ini; false when either file cannot
// be opened.
bool WriteSetupIni(std::string_view folder, uint8_t key);

// The configuration text of a setup.ini; false when it cannot be read or is damaged.
bool ReadSetupIni(std::string_view path, std::string& text);
