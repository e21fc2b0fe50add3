#pragma once
// Small fixtures of the card-layout engine tests: a 100 x 148 mm card with a
// handful of areas, a three-entry paper dictionary and an 8 x 8 picture.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "layout/Pcx.h"

namespace pcxtest {

// The fixture card's areas, in the order the fixture adds them.
constexpr int kPostal = 0, kAddress = 1, kName = 2, kPicture = 3, kText = 4;

inline const PcxChar* P(const char16_t* text) { return reinterpret_cast<const PcxChar*>(text); }
inline PcxFormatValue Int(std::int32_t n)
{
    PcxFormatValue v{};
    v.i = n;
    return v;
}
std::u16string Text(const PcxWideBuffer& buffer);
std::u16string Text(const PcxChar* text);
void Assign(PcxWideBuffer& buffer, std::u16string_view text);
PcxChar* Dup(std::u16string_view text);

// An uncompressed 8 x 8 24-bit BMP whose pixels depend on seed.
std::vector<std::uint8_t> Bitmap8x8(int seed);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// Three entries: 0 a postcard, 1 a reply card, 2 an envelope (keys 0, 1, 5:
// key 2-4 are unused entries).
extern const char kThreeEntryDictionary[];

// A file request for path (and password); the strings live in the object.
class Request {
public:
    explicit Request(const std::filesystem::path& path, std::u16string password = {}, int openMode = 4);
    PcxFileRequest* get() { return &request_; }

private:
    std::u16string path_;
    std::u16string password_;
    PcxFileRequest request_{};
};

// The card: postal code, address and name frames (with elements), a picture
// frame, a text frame and an inserted-item frame with an element list.
class CardFixture {
public:
    CardFixture();
    ~CardFixture();
    PCXDOC doc = nullptr;
    pctest::TempDir dir;
    std::filesystem::path picturePath;
    int AddArea(int type, const PcxRect& rect);
};

// A new area of the type with the rectangle (-1s: placed by the engine),
// backed up as the program does; its index.
int AddArea(PCXDOC doc, int type, const PcxRect& rect);

// The card on an A4 sheet of the user's own (paper -1) of 2 x 5 labels of
// 90 x 50.8 mm, 12 mm from the left, 21.5 mm from the top, 6 mm apart
// across; false when the engine refuses it.
bool PutOnLabelSheet(PCXDOC doc);

// Points the engine at the fixture dictionary and a backup folder in dir.
void UseFixtureDictionary(const pctest::TempDir& dir);
// A paper dictionary of the given text (the shipped table's form) in dir.
void UseDictionary(const pctest::TempDir& dir, const char* text);

}  // namespace pcxtest
