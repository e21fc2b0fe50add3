#pragma once
// The layout engine's results as the user meets them: a failure is shown by
// its message, success and success without change are silent.
#include <cstdint>

// True when the code counted as success (nothing shown).
bool ReportPcxError(std::uint32_t code);
