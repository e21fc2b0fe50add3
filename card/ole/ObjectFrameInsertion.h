#pragma once
// A new object frame on a card: the frame is made, its object described and
// laid out in one undo step; a failure leaves neither a frame nor a step.
#include <cstdint>
#include <string>

#include "card/ole/core/ObjectDescription.h"
#include "layout/Pcx.h"

enum class ObjectFrameResult {
    kInserted = 0,
    kNotPrepared = -1,  // the new frame could not be prepared
    kLayoutFailed = -2, // the object could not be made: `error` holds the engine's code
    kNoDocument = -3,   // no document, or memory ran out
};

ObjectFrameResult InsertObjectFrame(PCXDOC document, const card::ole::ObjectDescription& description,
                                    const std::u16string& iconLabel, std::uint32_t& error, int& index);
