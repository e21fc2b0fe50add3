#pragma once
// Debug dump of an engine value: one line per value to the run time's debug
// output, lists and references one level deeper.
#include <string>

#include "runtime/core/SprData.h"

// The lines DumpSprData writes (code page 932).
std::string FormatSprDump(const CSprData* v, const char* name, int depth, const char* prefix);
void DumpSprData(const CSprData* v, const char* name, int depth, const char* prefix);
// The dump's name of a type tag.
const char* SprTypeName(std::uint32_t tag);
