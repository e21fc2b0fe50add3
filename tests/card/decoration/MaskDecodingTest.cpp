// The cutout masks the build draws, decoded as the card painter decodes a
// mask: the picture is kept inside each shape and cut away outside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "layout/win/MaskCutout.h"
#include "layout/win/PictureCache.h"

namespace {

std::filesystem::path MaskFolder() {
    const char* folder = std::getenv("PC_MASK_DIR");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

bool Decode(const char* name, qn::pcx::DecodedPicture& out) {
    std::ifstream in(MaskFolder() / name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() && qn::pcx::DecodePicture(qn::pcx::PictureBytes(std::move(bytes)), out);
}

// Whether the mask keeps the point given in thousandths of its width and height.
bool KeepsAt(const qn::pcx::DecodedPicture& mask, int x, int y) {
    return qn::pcx::MaskKeepsPixel(mask, x * (mask.width - 1) / 1000, y * (mask.height - 1) / 1000);
}

}  // namespace

TEST(CutoutMasks, EachShapeKeepsThePictureInsideAndCutsItAwayOutside) {
    ASSERT_FALSE(MaskFolder().empty());
    struct Case {
        const char* file;
        int keptX, keptY, cutX, cutY;
    };
    const Case cases[] = {
        {"heart.wmf", 500, 500, 500, 150},  // the dip between the lobes
        {"maru.wmf", 500, 500, 60, 60},
        {"frame.wmf", 100, 500, 500, 500},  // the frame's window is cut away
        {"hosi.wmf", 500, 500, 150, 150},
        {"tuki.wmf", 200, 500, 650, 420},
        {"sankak.wmf", 500, 800, 100, 150},
    };
    for (const Case& c : cases) {
        qn::pcx::DecodedPicture mask;
        ASSERT_TRUE(Decode(c.file, mask)) << c.file;
        EXPECT_GT(mask.width, 100) << c.file;
        EXPECT_TRUE(KeepsAt(mask, c.keptX, c.keptY)) << c.file;
        EXPECT_FALSE(KeepsAt(mask, c.cutX, c.cutY)) << c.file;
        // A mask stretched over a frame keeps part of it, not all.
        const std::vector<RECT> runs = qn::pcx::MaskKeptRuns(mask, 200, 200);
        long kept = 0;
        for (const RECT& run : runs)
            kept += run.right - run.left;
        EXPECT_GT(kept, 200 * 200 / 10) << c.file;
        EXPECT_LT(kept, 200 * 200) << c.file;
    }
}
