// Switches the game understands on its command line.
#pragma once
#include <string_view>

// 1 when the line contains "/USEDIB" or "-USEDIB" anywhere (plain, case-sensitive search):
// draw through the device-independent path.
int CommandLineUsesDib(std::string_view commandLine);
