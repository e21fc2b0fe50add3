#pragma once
// GDI+ for the libraries that read pictures: started once for the process
// on first use and left running, since pictures are read and drawn until
// the program ends.
namespace qn::misc {

// True when GDI+ is running.
bool StartGdiPlus();

}  // namespace qn::misc
