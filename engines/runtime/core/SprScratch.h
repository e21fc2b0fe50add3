#pragma once
// The scratch stack for short-lived blocks, and counted argument areas of values.
#include <cstddef>
#include <cstdint>

#include "runtime/core/SprData.h"

namespace qn::spr {

// A zero-filled block of size bytes on top of the stack; blocks taken earlier
// never move while the stack grows.
void* ScratchTake(std::size_t size);
// Gives the block back when it is still on the stack: it and every block taken
// after it are popped. A block that is no longer on the stack is ignored.
void ScratchRelease(void* block) noexcept;
// Blocks currently on the stack.
std::size_t ScratchDepth() noexcept;

// Argument areas: count values, stride 24, each empty (0x00400001), with the
// 32-bit count in the word before element 0.
CSprData* AllocArgs(std::uint32_t count);
// Releases every element and frees the area (null is ignored).
void ReleaseArgs(CSprData* args) noexcept;
std::uint32_t ArgsCount(const CSprData* args) noexcept;

}  // namespace qn::spr
