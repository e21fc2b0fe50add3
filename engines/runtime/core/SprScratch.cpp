#include "runtime/core/SprScratch.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace qn::spr {
namespace {

// Each block is its own allocation, so growing never moves what callers hold.
std::vector<std::unique_ptr<unsigned char[]>>& Stack() {
    static std::vector<std::unique_ptr<unsigned char[]>> stack;
    return stack;
}

// The count sits in the word right before element 0; the area starts 8 bytes
// earlier so that the elements keep their 8-byte alignment.
constexpr std::size_t kArgsPrefix = 8;

}  // namespace

void* ScratchTake(std::size_t size) {
    auto& stack = Stack();
    stack.push_back(std::make_unique<unsigned char[]>(size ? size : 1));
    return stack.back().get();
}

void ScratchRelease(void* block) noexcept {
    auto& stack = Stack();
    for (std::size_t i = stack.size(); i-- > 0;) {
        if (stack[i].get() == block) {
            stack.resize(i);
            return;
        }
    }
}

std::size_t ScratchDepth() noexcept { return Stack().size(); }

CSprData* AllocArgs(std::uint32_t count) {
    auto* base = static_cast<unsigned char*>(::operator new(kArgsPrefix + sizeof(CSprData) * count));
    std::memset(base, 0, kArgsPrefix);
    std::memcpy(base + kArgsPrefix - sizeof(std::uint32_t), &count, sizeof count);
    auto* first = reinterpret_cast<CSprData*>(base + kArgsPrefix);
    for (std::uint32_t i = 0; i < count; ++i) {
        new (first + i) CSprData();
    }
    return first;
}

std::uint32_t ArgsCount(const CSprData* args) noexcept {
    if (!args) {
        return 0;
    }
    std::uint32_t count = 0;
    std::memcpy(&count, reinterpret_cast<const unsigned char*>(args) - sizeof count, sizeof count);
    return count;
}

void ReleaseArgs(CSprData* args) noexcept {
    if (!args) {
        return;
    }
    const std::uint32_t count = ArgsCount(args);
    for (std::uint32_t i = 0; i < count; ++i) {
        args[i].~CSprData();
    }
    ::operator delete(reinterpret_cast<unsigned char*>(args) - kArgsPrefix);
}

}  // namespace qn::spr
