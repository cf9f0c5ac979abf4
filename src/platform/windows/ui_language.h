#pragma once

#include <cstdint>

// The language the signed-in user reads Windows in (a LANGID), as the Settings app's "Windows
// display language" sets it.
std::uint16_t windows_ui_language();
