// Packs a sample library's thumbnails for the grids' smaller sizes:
//   make_thumbnail_pack <library folder>...
// Every plain bitmap (*.bmp) of each folder, made no longer than the pack's
// side, goes into THUMBS.PAK in that folder, where a grid opening at those
// sizes reads the first page's thumbnails through one open file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/list/core/ListGrid.h"
#include "controls/list/core/PlainBitmap.h"
#include "controls/list/core/ThumbnailPack.h"

namespace fs = std::filesystem;

namespace {

// The grid sizes up to the middle one (96 and 112 pixels).
constexpr int kPackedSide = 112;

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::nullopt : std::optional(std::move(bytes));
}

// The picture no longer than kPackedSide, as a plain bitmap file.
std::vector<std::uint8_t> Smaller(const PlainBitmap& picture) {
    const ListSize size = picture.width <= kPackedSide && picture.height <= kPackedSide
                              ? ListSize{picture.width, picture.height}
                              : FitAspect(picture.width, picture.height, kPackedSide, kPackedSide);
    const std::size_t stride = static_cast<std::size_t>(size.width) * 3;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(size.height));
    ScalePlainBitmap(picture, size.width, size.height, rows.data(), stride);
    return PlainBitmapFile(size.width, size.height, rows.data(), stride);
}

bool Pack(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".bmp")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> entries;
    for (const fs::path& file : files) {
        const std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(file);
        if (!bytes)
            return false;
        if (const std::optional<PlainBitmap> picture = ReadPlainBitmap(bytes->data(), bytes->size()))
            entries.emplace_back(file.filename().u16string(), Smaller(*picture));
    }
    const std::vector<std::uint8_t> pack = WriteThumbnailPack(kPackedSide, entries);
    std::ofstream out(folder / "THUMBS.PAK", std::ios::binary);
    out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_thumbnail_pack <library folder>...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        if (!Pack(argv[i])) {
            std::fprintf(stderr, "%s: the thumbnails could not be packed\n", argv[i]);
            return 1;
        }
    return 0;
}
