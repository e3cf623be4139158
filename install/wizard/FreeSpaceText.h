// The free-space label: "空き容量：12.3 GBytes" from 10240 MB on, "空き容量：700.0 MBytes"
// below, "空き容量：不明" when it cannot be told.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

std::string FreeSpaceText(std::optional<uint64_t> bytes);
