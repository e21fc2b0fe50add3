/*
 * Puts objects from a test picture server into a document as frames and checks the outcome through
 * painted pixels, undo step counts, frame counts and error codes. The fixture starts OLE,
 * registers the server, installs the object host and opens the document. The tests then act
 * through InsertObjectFrame and the PCX calls. What a frame shows is read back by painting its
 * stored bytes into an off-screen bitmap. Tests that unregister the server to imitate a missing
 * program do so after their objects are inserted, since insertion needs it.
 */
#include "card/ole/ObjectFrameInsertion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "card/ole/ObjectFrameHosting.h"
#include "card/ole/ObjectFramePictures.h"
#include "card/ole/PictureServerFixture.h"
#include "layout/core/Engine.h"
#include "layout/core/ObjectFrameHost.h"
#include "layout/core/PcxCodes.h"

namespace {

using card::ole::ObjectDescription;
using pctest::kPictureColours;

// The origin is 0,0, so right and bottom also serve as the bitmap's width and height and as the
// limits of the pixel loops.
const RECT kPaintFrame = {0, 0, 200, 150};

// wchar_t is 16 bits wide on Windows, so copying unit by unit keeps the text unchanged.
std::u16string U16(const wchar_t* text) { return std::u16string(text, text + wcslen(text)); }

// The frames of a card made by the engine, with the program's object host.
class ObjectFrameTest : public ::testing::Test {
protected:
    // OLE comes first because the later steps rest on it. A failed assertion here skips the test
    // body, but TearDown still runs, so doc_ can be null there.
    void SetUp() override
    {
        ASSERT_HRESULT_SUCCEEDED(OleInitialize(nullptr));
        ASSERT_TRUE(server_.Register());
        InstallObjectFrameHost();
        doc_ = PCX_Open();
        ASSERT_NE(doc_, nullptr);
    }
    void TearDown() override
    {
        // The document is closed while the object host and OLE are still in place.
        if (doc_)
            PCX_Close(doc_);
        // The host is set through a free function and would outlive the fixture, so an empty one
        // replaces it before the next test.
        qn::pcx::SetObjectFrameHost({});
        server_.Unregister();
        OleUninitialize();
    }

    std::shared_ptr<const std::vector<std::uint8_t>> StorageOf(int index)
    {
        // The index must name an existing frame, since the result of AreaAt is dereferenced
        // unchecked. The storage pointer itself may be null, which PaintedPixels answers with
        // CLR_INVALID and 0.
        return qn::pcx::Engine::Instance().Find(doc_)->AreaAt(index)->objectStorage;
    }
    COLORREF Painted(int index) { return PaintedPixels(index).first; }
    // The colour at the probe point and how many pixels of the frame have
    // the colour of the object's first picture.
    // (`fresh`: read again, not from the objects read before).
    std::pair<COLORREF, int> PaintedPixels(int index, bool fresh = false)
    {
        CObjectFramePictures again;
        CObjectFramePictures& pictures = fresh ? again : pictures_;
        auto storage = StorageOf(index);
        if (!storage)
            return {CLR_INVALID, 0};
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // The bitmap is made from the screen DC, because a new memory DC holds a monochrome bitmap
        // and would lose the colours compared below.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kPaintFrame.right, kPaintFrame.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        pictures.Paint(dc, kPaintFrame, *storage);
        // The probe lies a quarter of the way across and halfway down the 200 by 150 frame.
        const COLORREF colour = GetPixel(dc, 50, 75);
        int first = 0;
        for (int y = 0; y < kPaintFrame.bottom; ++y)
            for (int x = 0; x < kPaintFrame.right; ++x)
                first += GetPixel(dc, x, y) == kPictureColours[0] ? 1 : 0;
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return {colour, first};
    }
    // Tests compare this count with one taken earlier instead of expecting a fixed number, so
    // steps already in the document do not matter.
    int UndoSteps()
    {
        int undo = 0;
        PCX_GetUndoSteps(doc_, &undo, nullptr);
        return undo;
    }

    pctest::PictureServer server_;
    CObjectFramePictures pictures_;
    PCXDOC doc_ = nullptr;
};

// Each verb moves the picture to the next colour, so the painted colour tells which state the
// frame holds. Counted from the start, the steps run 1 for the insertion, then 2 and 3 for the two
// verbs. Two undos and a redo leave 2, and the last two undos remove the first edit and the
// insertion.
TEST_F(ObjectFrameTest, ANewObjectIsOneUndoStepAndItsVerbAnother)
{
    const int framesBefore = PCX_GetAreaCount(doc_);
    const int stepsBefore = UndoSteps();
    ObjectDescription description;
    description.first = U16(pctest::kPictureProgId);
    std::uint32_t error = 0;
    int index = -1;
    ASSERT_EQ(InsertObjectFrame(doc_, description, u"", error, index), ObjectFrameResult::kInserted)
        << std::hex << error;
    ASSERT_EQ(PCX_GetAreaCount(doc_), framesBefore + 1);
    // Area type 8 is what an object frame carries.
    EXPECT_EQ(PCX_GetAreaData(doc_, index)->areaType, 8);
    EXPECT_EQ(UndoSteps(), stepsBefore + 1);
    EXPECT_EQ(Painted(index), kPictureColours[0]);

    // The object's edit is kept in the frame, undone and redone as one step.
    ASSERT_EQ(PCX_DoVerb(doc_, index, -1), 1) << std::hex << PCX_GetLastError(doc_);
    EXPECT_EQ(Painted(index), kPictureColours[1]);
    EXPECT_EQ(UndoSteps(), stepsBefore + 2);
    ASSERT_EQ(PCX_DoVerb(doc_, index, 1), 1) << std::hex << PCX_GetLastError(doc_);
    EXPECT_EQ(Painted(index), kPictureColours[2]);
    ASSERT_TRUE(PCX_Undo(doc_));
    EXPECT_EQ(Painted(index), kPictureColours[1]);
    ASSERT_TRUE(PCX_Undo(doc_));
    EXPECT_EQ(Painted(index), kPictureColours[0]);
    ASSERT_TRUE(PCX_Redo(doc_));
    EXPECT_EQ(Painted(index), kPictureColours[1]);

    // Undoing the edit and then the insertion takes the frame away.
    ASSERT_TRUE(PCX_Undo(doc_));
    EXPECT_EQ(PCX_GetAreaCount(doc_), framesBefore + 1);
    ASSERT_TRUE(PCX_Undo(doc_));
    EXPECT_EQ(PCX_GetAreaCount(doc_), framesBefore);
}

struct FailedInsertion {
    const char* what;
    ObjectDescription description;
    std::uint32_t error;
};

// Both cases end in the same kLayoutFailed result, so the error code is what tells a missing
// program from a file that cannot be used.
TEST_F(ObjectFrameTest, AnObjectThatCannotBeMadeLeavesNeitherAFrameNorAStep)
{
    ObjectDescription noClass;
    noClass.first = u"PortacdTest.NoSuchClass.1";
    ObjectDescription missingFile;
    missingFile.source = card::ole::kFromFile;
    missingFile.first = u"C:\\no such folder\\年賀状の写真.jpg";
    const std::vector<FailedInsertion> cases = {
        {"a class no program registered", noClass, qn::pcx::kObjectProgramMissing},
        {"a file that does not exist", missingFile, qn::pcx::kObjectFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int framesBefore = PCX_GetAreaCount(doc_);
        const int stepsBefore = UndoSteps();
        std::uint32_t error = 0;
        // Starting at -1 lets the check below show that a failed insertion hands out no frame
        // index.
        int index = -1;
        EXPECT_EQ(InsertObjectFrame(doc_, c.description, u"", error, index), ObjectFrameResult::kLayoutFailed);
        EXPECT_EQ(error, c.error) << std::hex << error;
        EXPECT_EQ(index, -1);
        EXPECT_EQ(PCX_GetAreaCount(doc_), framesBefore);
        EXPECT_EQ(UndoSteps(), stepsBefore);
    }
}

TEST_F(ObjectFrameTest, VerbsNeedAnObjectAndItsProgram)
{
    ObjectDescription description;
    description.first = U16(pctest::kPictureProgId);
    std::uint32_t error = 0;
    int index = -1;
    ASSERT_EQ(InsertObjectFrame(doc_, description, u"", error, index), ObjectFrameResult::kInserted);
    const int steps = UndoSteps();

    // Without its program the frame keeps its picture and no step is added.
    server_.Unregister();
    EXPECT_EQ(PCX_DoVerb(doc_, index, -1), 0);
    EXPECT_EQ(PCX_GetLastError(doc_), qn::pcx::kObjectProgramMissing);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Painted(index), kPictureColours[0]);
    ASSERT_TRUE(server_.Register());

    // A text frame has no verbs.
    const std::int32_t pair[2] = {6, 0};
    // The call's result is used as the new number of frames, so the new frame is the last one, at
    // count - 1.
    const int count = PCX_CreateNewArea(doc_, pair);
    ASSERT_GT(count, 0);
    // The count is taken again here, so a step added by creating the text frame is not blamed on
    // the two refused calls.
    const int withText = UndoSteps();
    EXPECT_EQ(PCX_DoVerb(doc_, count - 1, -1), 0);
    // The temporary vector lives until the end of the full expression, so the pointer stays valid
    // during the call.
    EXPECT_EQ(PCX_SetObjectDescription(doc_, count - 1, std::vector<std::uint16_t>(14, 0).data(), 14), 0);
    EXPECT_EQ(UndoSteps(), withText);
}

TEST_F(ObjectFrameTest, AnObjectShownAsAnIconStaysAnIconThroughEditsAndWithoutItsProgram)
{
    ObjectDescription content;
    content.first = U16(pctest::kPictureProgId);
    // The copy keeps the same class, so the two frames differ only in how they are shown.
    ObjectDescription icon = content;
    icon.icon = 1; // the first icon of the file
    icon.second = u"shell32.dll";
    std::uint32_t error = 0;
    int asContent = -1, asIcon = -1;
    ASSERT_EQ(InsertObjectFrame(doc_, content, u"", error, asContent), ObjectFrameResult::kInserted);
    ASSERT_EQ(InsertObjectFrame(doc_, icon, u"地図の絵", error, asIcon), ObjectFrameResult::kInserted)
        << std::hex << error;
    EXPECT_GT(PaintedPixels(asContent).second, 1000);
    // The icon's colour depends on the system's shell32.dll, so the first painting serves as the
    // reference for the later ones.
    const auto shownIcon = PaintedPixels(asIcon);
    EXPECT_EQ(shownIcon.second, 0) << "the icon frame draws the object's picture";
    EXPECT_NE(shownIcon.first, RGB(235, 235, 235)) << "the icon frame draws the placeholder";

    ASSERT_EQ(PCX_DoVerb(doc_, asIcon, -1), 1);
    EXPECT_EQ(PaintedPixels(asIcon).second, 0);
    // The verb also changes the object's picture, so the lack of the first colour says little by
    // now. The unchanged probe colour is what shows that the icon is still drawn.
    EXPECT_EQ(PaintedPixels(asIcon).first, shownIcon.first);
    server_.Unregister();
    // A fresh reader is needed here, because pictures_ has painted this frame before and could
    // answer from what it already read.
    EXPECT_EQ(PaintedPixels(asIcon, true).first, shownIcon.first) << "the kept icon is not drawn";
    EXPECT_EQ(PaintedPixels(asIcon, true).second, 0);
    ASSERT_TRUE(server_.Register());
}

// The count covers objects with damaged bytes as well as those whose program is missing. It runs
// 0, then 1 after the cut, 2 without the server, and 1 again once the server is back.
TEST_F(ObjectFrameTest, ObjectsThatCannotBeReadWholeAreCountedForTheUser)
{
    ObjectDescription description;
    description.first = U16(pctest::kPictureProgId);
    std::uint32_t error = 0;
    int first = -1, second = -1;
    ASSERT_EQ(InsertObjectFrame(doc_, description, u"", error, first), ObjectFrameResult::kInserted);
    ASSERT_EQ(InsertObjectFrame(doc_, description, u"", error, second), ObjectFrameResult::kInserted);
    EXPECT_EQ(PCX_GetUnreadableObjectCount(doc_), 0);

    // One storage cut short, as a damaged card file leaves it.
    auto& area = *qn::pcx::Engine::Instance().Find(doc_)->AreaAt(second);
    // The stored bytes are shared and const, so a copy is shortened and put in their place,
    // leaving other holders of the original untouched.
    auto cut = std::make_shared<std::vector<std::uint8_t>>(*area.objectStorage);
    cut->resize(cut->size() / 2);
    area.objectStorage = cut;
    EXPECT_EQ(PCX_GetUnreadableObjectCount(doc_), 1);
    EXPECT_EQ(Painted(second), RGB(235, 235, 235)) << "a damaged object shows the placeholder";

    // Without the object's program the other one is shown from its cache only.
    server_.Unregister();
    EXPECT_EQ(PCX_GetUnreadableObjectCount(doc_), 2);
    EXPECT_EQ(Painted(first), kPictureColours[0]);
    ASSERT_TRUE(server_.Register());
    EXPECT_EQ(PCX_GetUnreadableObjectCount(doc_), 1);
}

} // namespace
