// Pictures taken out of a card into files: each under its own name with the
// extension of the file it was made from, holding the picture's bytes as
// they are; nothing for a picture that came from no file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "TestSupport.h"
#include "card/FrameImageExtractors.h"
#include "card/PictureInsertion.h"
#include "runtime/core/SprArray.h"

namespace {

using ExtractedBytes = std::vector<std::uint8_t>;

// An extractor that writes into the test's folder instead of the work folder.
template <typename Extractor>
class ExtractorInFolder : public Extractor {
public:
    explicit ExtractorInFolder(std::wstring folder) : m_folder(std::move(folder)) {}
    bool GetTempFolder(std::wstring& folder) override {
        folder = m_folder;
        return true;
    }

private:
    std::wstring m_folder;
};

// A frame's bag as the card keeps it, with its type and picture file changed.
bool SetFrameBag(PCXDOC doc, int area, bool letterPaper, std::int32_t type, const std::wstring& file) {
    CSprData bag;
    if (!(letterPaper ? PCX_GetFrameVincen(doc, area, &bag) : PCX_GetFrameBackground(doc, area, &bag)))
        return false;
    bag.At(u"type").SetLong(type);
    bag.At(u"ImageFileName").SetText(std::u16string(file.begin(), file.end()));
    return letterPaper ? PCX_SetFrameVincen(doc, area, &bag) != 0 : PCX_SetFrameBackground(doc, area, &bag) != 0;
}

class FrameImageExtractorsTest : public ::testing::Test {
protected:
    std::wstring WritePicture(const wchar_t* name, const ExtractedBytes& bytes) {
        const std::filesystem::path path = card.dir.path() / std::filesystem::path(L"𠮷田家の写真") / name;
        std::filesystem::create_directories(path.parent_path());
        pcxtest::WriteBytes(path, bytes);
        return path.wstring();
    }
    template <typename Extractor>
    std::wstring Extract(LPARAM area) {
        ExtractorInFolder<Extractor> extractor(out.path().wstring());
        return ExportToTempFile(extractor, card.doc, area);
    }

    pcxtest::CardFixture card;
    pctest::TempDir out;
};

TEST_F(FrameImageExtractorsTest, EachPictureIsWrittenUnderItsNameWithItsFilesExtension) {
    const int text = card.AddArea(6, PcxRect{-1, -1, -1, -1});
    ASSERT_GE(text, 0);
    const ExtractedBytes jpeg = pcxtest::SmallJpeg(), png = pcxtest::SmallPng(), gif = pcxtest::SmallGif();
    struct Row {
        const char* what;
        std::function<bool()> give;  // puts the picture into the card
        std::function<std::wstring()> extract;
        const wchar_t* name;
        const ExtractedBytes* bytes;
    };
    const std::vector<Row> rows = {
        {"card background, JPE any case",
         [&] { return SetBackgroundPicture(card.doc, WritePicture(L"謹賀新年の背景.JPE", jpeg), 1) == 0; },
         [&] { return Extract<CBackgroundExtractor>(-1); }, L"背景.jpg", &jpeg},
        {"underlay",
         [&] {
             const std::wstring file = WritePicture(L"三重県四日市市の地図.png", png);
             return PCX_SetSitae(card.doc, reinterpret_cast<const PcxChar*>(file.c_str())) != 0;
         },
         [&] { return Extract<CUnderlayExtractor>(0); }, L"下絵.png", &png},
        {"frame background", [&] { return SetFrameBag(card.doc, text, false, 4, WritePicture(L"梅.gif", gif)); },
         [&] { return Extract<CBackgroundExtractor>(text); }, L"背景.gif", &gif},
        {"letter paper", [&] { return SetFrameBag(card.doc, text, true, 2, WritePicture(L"便せん罫線.png", png)); },
         [&] { return Extract<CLetterPaperExtractor>(text); }, L"便箋.png", &png},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.give()) << row.what << " " << std::hex << PCX_GetLastError(card.doc);
        const std::wstring written = row.extract();
        EXPECT_EQ(std::filesystem::path(written).filename().wstring(), row.name) << row.what;
        EXPECT_EQ(std::filesystem::path(written).parent_path(), out.path()) << row.what;
        const std::string bytes = pctest::ReadFileBytes(written);
        EXPECT_EQ(ExtractedBytes(bytes.begin(), bytes.end()), *row.bytes) << row.what;
        // A second extraction never replaces the first file.
        const std::wstring again = row.extract();
        EXPECT_NE(again, written) << row.what;
        EXPECT_TRUE(std::filesystem::exists(again)) << row.what;
    }
}

TEST_F(FrameImageExtractorsTest, APictureFromNoFileOrNoPictureWritesNothing) {
    const int text = card.AddArea(6, PcxRect{-1, -1, -1, -1});
    ASSERT_GE(text, 0);
    // No underlay, a colour background, a frame without photo frame or
    // letter-paper picture, an area that is not there.
    EXPECT_EQ(Extract<CUnderlayExtractor>(0), L"");
    EXPECT_EQ(ExtractUnderlay(nullptr), L"");
    EXPECT_EQ(Extract<CBackgroundExtractor>(text), L"");
    EXPECT_EQ(Extract<CPhotoFrameExtractor>(text), L"");
    EXPECT_EQ(Extract<CLetterPaperExtractor>(text), L"");
    EXPECT_EQ(Extract<CBackgroundExtractor>(99), L"");
    EXPECT_EQ(Extract<CPhotoFrameExtractor>(99), L"");
    // A frame background of colour kind keeps its old file name in the bag,
    // which names no picture of the frame.
    ASSERT_TRUE(SetFrameBag(card.doc, text, false, 4, WritePicture(L"梅.gif", pcxtest::SmallGif())));
    ASSERT_TRUE(SetFrameBag(card.doc, text, false, 1, WritePicture(L"梅.gif", pcxtest::SmallGif())));
    EXPECT_EQ(Extract<CBackgroundExtractor>(text), L"");
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

}  // namespace
