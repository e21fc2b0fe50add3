// A found-files block from another program: any bytes must be read without
// going past the block, and a list taken must hold only full paths.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "filer/core/FoundFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the block's size, so that a read past it is caught.
    const std::vector<std::uint8_t> block(data, data + size);
    const auto list = filer::ParseFoundFiles(block.data(), block.size());
    if (list) {
        if (list->paths.size() > filer::kMostFoundFiles)
            __builtin_trap();
        for (const std::u16string& path : list->paths)
            if (!filer::IsFullPath(path))
                __builtin_trap();
    }
    return 0;
}
