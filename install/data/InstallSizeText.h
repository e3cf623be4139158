// The install-size label: "インストールサイズ：1.5 GBytes", "…：700.0 MBytes", or "…：不明".
#pragma once
#include <optional>
#include <string>

std::string InstallSizeText(std::optional<double> bytes);
