// Switches the game understands on its command line.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// 1 when the line contains "/USEDIB" or "-USEDIB" anywhere (plain, case-sensitive search):
// draw through the device-independent path.
int CommandLineUsesDib(std::string_view commandLine);

// The display format named by "--format": 555, 565, 888 or 8888; -1 for anything else.
int ParseDisplayFormat(std::string_view text);

// The frames of "--shot-at": numbers from 1 separated by commas. False for anything else.
bool ParseFrameList(std::string_view text, std::vector<uint32_t>& frames);
