#pragma once
// Changes of an object frame's stored object (a verb run, a conversion, the
// icon it shows, its link), each kept by the frame as one undo step.
#include <cstdint>
#include <vector>

#include "layout/core/Document.h"
#include "layout/core/ObjectFrameHost.h"

namespace qn::pcx {

// Keeps the storage the object wrote in frame `index`, laid out again as one
// undo step (nothing when it is unchanged); 0 or the engine's code.
std::uint32_t KeepObjectStorage(Document& document, int index, std::vector<std::uint8_t> after);
// Applies the change through the program that hosts the objects.
std::uint32_t ChangeStoredObject(Document& document, int index, const ObjectChange& change);
// What the object of frame `index` is; false when it is no object frame or cannot be read.
bool ReadObjectFacts(Document& document, int index, ObjectFacts& facts);

}  // namespace qn::pcx
