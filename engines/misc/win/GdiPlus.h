#pragma once
// GDI+ for the program's pictures: gdiplus.dll is loaded on the first call
// of one of its functions (GdiPlus.cpp), not with the program.

namespace qn::misc {

// Starts GDI+ once for the process and leaves it running until the program
// ends (pictures are drawn until then); false when it cannot start.
bool StartGdiPlus();

}  // namespace qn::misc
