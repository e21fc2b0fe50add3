#pragma once
#include <string>

// A file next to the test program.
std::string TestFile(const char* name);
