#include "PictureFixtures.h"

#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"

namespace pcxtest {
namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Append32(std::vector<std::uint8_t>& b, std::initializer_list<std::int32_t> values)
{
    for (std::int32_t v : values) {
        b.resize(b.size() + 4);
        Put32(b, b.size() - 4, static_cast<std::uint32_t>(v));
    }
}

}  // namespace

std::vector<std::uint8_t> BitmapOf(int w, int h, int seed)
{
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + stride * static_cast<std::size_t>(h), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(w));
    Put32(b, 22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    for (std::size_t i = 54; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 5 + static_cast<std::size_t>(seed));
    return b;
}

std::vector<std::uint8_t> OutlineMetafile(bool withTriangle)
{
    std::vector<std::uint8_t> b;
    // Header: type, size, device bounds, frame in 0.01 mm, signature, version, ...
    Append32(b, {1, 88, 0, 0, 99, 99, 0, 0, 2000, 2000, 0x464D4520, 0x10000, 0, 0, 0, 0, 0, 0, 100, 100, 20, 20});
    Append32(b, {42, 24, 10, 10, 90, 90});
    if (withTriangle) {
        // A 16-bit polygon: bounds, count, then the points as int16 pairs.
        Append32(b, {86, 40, 0, 0, 50, 50, 3});
        Append32(b, {0, 50, 0x00320000});
    }
    Append32(b, {14, 20, 0, 16, 20});
    Put32(b, 48, static_cast<std::uint32_t>(b.size()));
    return b;
}

PictureCard::PictureCard(const std::vector<std::uint8_t>& bytes, const char16_t* name, const PcxRect& rect)
{
    const std::filesystem::path file = Write(name, bytes);
    frame = AddArea(5, rect);
    Assign(Record().frameText, qn::pcx::PathText(file));
    PCX_LayoutExecute(doc, frame);
    PCX_UndoClear(doc);
    PCX_SetEditFlag(doc, 0);
}

std::filesystem::path PictureCard::Write(const char16_t* name, const std::vector<std::uint8_t>& bytes)
{
    const std::filesystem::path file = dir.path() / qn::pcx::PathOf(name);
    WriteBytes(file, bytes);
    return file;
}

qn::pcx::Area& PictureCard::FrameArea() { return *qn::pcx::Engine::Instance().Find(doc)->AreaAt(frame); }

}  // namespace pcxtest
