#pragma once

#include <filesystem>
#include <optional>

// The folders Windows knows for this process, asked for in wide characters so that a player's
// folder named in any language (C:\Users\田中\...) comes through whole.
std::optional<std::filesystem::path> windows_executable_folder();
// The player's roaming application data, %APPDATA%.
std::optional<std::filesystem::path> windows_app_data_folder();
