// Every card design the build ships is a new user's first card: opened as
// the program opens a card (with its own check of the faces this machine
// has) it names no face that is missing, its text fills its frames and
// keeps inside a decoration, one of its own or one put on later, and its
// pictures are clear around their drawings, so that a card's background
// shows there.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineDocument.h"
#include "LayoutFixtures.h"
#include "TestSupport.h"
#include "TextFill.h"
#include "WindowTestKit.h"
#include "card/MissingFontDialog.h"
#include "card/PngDibReader.h"
#include "layout/Pcx.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/FrameDecoration.h"
#include "misc/core/Cp932.h"
#include "uilib/text/FontLists.h"
#include "uilib/text/WideString.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictureFrame = 5, kTextFrame = 6;

// The shipped designs: the message side's (SAMPLES\Template) and the paper
// screen's (PAPERSMP, one folder a family).
std::vector<fs::path> ShippedDesigns() {
    std::vector<fs::path> designs;
    const auto collect = [&](const fs::path& folder) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".pco")
                designs.push_back(entry.path());
    };
    collect(fs::path(pctest::WindowsPath(pctest::PathFromEnvironment("PC_SAMPLE_LIBRARIES"))) / "Template");
    const fs::path paper = pctest::WindowsPath(pctest::PathFromEnvironment("PC_PAPER_SAMPLES"));
    for (const char* family : {"Vozodo", "Ohuku", "Futo"})
        collect(paper / family);
    std::sort(designs.begin(), designs.end());
    return designs;
}

std::string NameOf(const fs::path& file) { return qn::misc::Utf16ToUtf8(file.filename().u16string()); }

// Pixels of a picture that come out differently over white and over black:
// the clear ones. -1 when the picture is no PNG.
double ClearShare(std::span<const std::uint8_t> bytes) {
    const CPictureDib white = LoadPngPicture(bytes, RGB(255, 255, 255));
    const CPictureDib black = LoadPngPicture(bytes, RGB(0, 0, 0));
    if (!white || !black)
        return -1;
    const std::size_t size = ::GlobalSize(white.Get());
    if (size != ::GlobalSize(black.Get()))
        return -1;
    const auto* a = static_cast<const std::uint8_t*>(::GlobalLock(white.Get()));
    const auto* b = static_cast<const std::uint8_t*>(::GlobalLock(black.Get()));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < size; ++i)
        differing += a[i] != b[i] ? 1 : 0;
    ::GlobalUnlock(white.Get());
    ::GlobalUnlock(black.Get());
    return double(differing) / double(size);
}

// Whether a decorated frame's text lies clear of the decoration's line,
// which runs along the frame's edge.
bool InsideLine(const PcxAreaRecord& frame, const qn::pcx::DisplayList& list) {
    const std::int32_t line = qn::pcx::text::DecorationLineWidth(frame.decorationThickness) / 2;
    const PcxRect text = textfill::Bounds(list);
    return text.left >= frame.rect.left + line && text.top >= frame.rect.top + line &&
           text.right <= frame.rect.right - line && text.bottom <= frame.rect.bottom - line;
}

class SampleDesigns : public ::testing::Test {
protected:
    void SetUp() override { PCX_SetFontFunction(&IsFontAvailable); }
    void TearDown() override {
        PCX_SetFontFunction(nullptr);
        FreeFontLists();
    }
};

TEST_F(SampleDesigns, NameOnlyInstalledFacesFillTheirFramesAndShowTheBackgroundAroundTheirPictures) {
    const std::vector<fs::path> designs = ShippedDesigns();
    ASSERT_GE(designs.size(), 40u) << "the message side's designs and the paper screen's";
    int pictures = 0;
    for (const fs::path& file : designs) {
        SCOPED_TRACE(NameOf(file));
        PCXDOC doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        pcxtest::Request request(file, u"", 3);
        ASSERT_TRUE(PCX_Load(doc, request.get(), nullptr));
        EXPECT_EQ(PCX_GetLastError(doc), 0u) << "fonts replaced (10) or another load notice";
        CFontNoticeList missing;
        ASSERT_TRUE(missing.ReadFromEngine(doc));
        for (int i = 0; i < missing.GetCount(); ++i)
            ADD_FAILURE() << "missing face " << WideToCp932(missing.GetAt(i)->cardFont);

        qn::pcx::Document& document = pcxtest::DocOf(doc);
        std::vector<int> decorateLater;
        const auto shown = qn::pcx::text::CardDisplay(document, &qn::pcx::Engine::Instance().Dictionary(),
                                                      qn::pcx::text::EngineMetrics());
        for (const qn::pcx::text::AreaDisplay& area : shown) {
            const PcxAreaRecord* record = PCX_GetAreaData(doc, area.index);
            ASSERT_NE(record, nullptr);
            if (record->areaType == kTextFrame) {
                // A greeting as large as its frame lets it, with no empty
                // band beyond its last line: not a few small lines in the
                // corner of a large frame.
                const textfill::Fill fill = textfill::FillOf(record->rect, *area.list, record->writingDirection == 1);
                EXPECT_GE(fill.across, 0.75) << "text " << area.index << " reaches " << fill.across << " across its frame";
                EXPECT_GE(std::max(fill.along, fill.across), 0.85)
                    << "text " << area.index << " reaches " << fill.along << " along its frame";
                if (record->decorationOn)
                    EXPECT_TRUE(InsideLine(*record, *area.list)) << "text " << area.index << " runs under its decoration";
                else
                    decorateLater.push_back(area.index);
            } else if (record->areaType == kPictureFrame) {
                const auto picture = document.AreaAt(area.index)->PictureData();
                ASSERT_TRUE(picture) << "picture " << area.index;
                const double clear = ClearShare(picture->bytes);
                EXPECT_GE(clear, 0.05) << "picture " << area.index << ": clear around the drawing, not on white";
                ++pictures;
            }
        }
        // A user's decoration put on later, the thickest line: the text
        // moves inside it, as in a frame the program makes.
        for (int index : decorateLater) {
            PcxAreaRecord* record = PCX_GetAreaData(doc, index);
            record->decorationOn = 1;
            record->decorationThickness = 4;
            ASSERT_TRUE(PCX_LayoutExecute(doc, index));
            const qn::pcx::DisplayList* list = nullptr;
            for (const qn::pcx::text::AreaDisplay& area : qn::pcx::text::CardDisplay(
                     document, &qn::pcx::Engine::Instance().Dictionary(), qn::pcx::text::EngineMetrics()))
                if (area.index == index)
                    list = area.list;
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(InsideLine(*record, *list)) << "text " << index << " runs under a decoration put on it";
        }
        PCX_Close(doc);
    }
    EXPECT_GE(pictures, 40) << "the message side's designs carry pictures";
}

}  // namespace
