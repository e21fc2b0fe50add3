// The card view in the running program, driven from outside: its rulers and
// scroll bars, and a frame copied by dragging it with Ctrl held.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "CardProgramKit.h"
#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "layout/core/FileBytes.h"

namespace cardview_program {

constexpr int kRuler = 18;   // a ruler band's thickness
constexpr int kMargin = 12;  // the grey around the paper
constexpr int kPictureFrame = 3;

// Where a card point lands in the view at 200 %, scrolled to the top left.
POINT At200(std::int32_t x, std::int32_t y) {
    const double perUnit = 96.0 * 200 / (2540.0 * 100);
    return {kRuler + kMargin + static_cast<LONG>(std::lround(x * perUnit)),
            kRuler + kMargin + static_cast<LONG>(std::lround(y * perUnit))};
}

struct SavedFrames {
    int pictures = 0;
    PcxRect last{};
    PcxSize lastPicture{};
};

SavedFrames ReadPictures(const std::filesystem::path& file) {
    SavedFrames found;
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    if (doc && PCX_Load(doc, request.get(), nullptr)) {
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i) {
            if (PCX_GetAreaData(doc, i)->areaType != 5)
                continue;
            ++found.pictures;
            found.last = PCX_GetAreaData(doc, i)->rect;
            if (PCX_GetPictureSize(doc, i, &found.lastPicture) != 0)
                found.lastPicture = {};
        }
    }
    PCX_Close(doc);
    return found;
}

// A card saved to be shown at a fixed zoom, without rulers or scroll bars.
void ShowPlain(PcxDocumentData& data, int zoom) {
    data.zoomByPercent = 1;
    data.zoomPercent = zoom;
    data.horizontalRuler = data.verticalRuler = 0;
    data.horizontalScrollBar = data.verticalScrollBar = 0;
}

// Where card points of a card shown plain land in the main window's picture:
// the paper sits in the middle of a view wider than it, else 12 pixels in
// from the view's edge.
struct PlainCard {
    HWND view = nullptr, frame = nullptr;
    double perUnit = 0, ox = 0, oy = 0;

    PlainCard(HWND shownIn, HWND mainFrame, const PcxRect& paper, int zoom)
        : view(shownIn), frame(mainFrame), perUnit(96.0 * zoom / (2540.0 * 100)) {
        RECT client{};
        ::GetClientRect(view, &client);
        const double pw = paper.right * perUnit, ph = paper.bottom * perUnit;
        ox = pw + 2 * kMargin <= client.right ? (client.right - pw) / 2 : kMargin;
        oy = ph + 2 * kMargin <= client.bottom ? (client.bottom - ph) / 2 : kMargin;
    }
    // In the view's client area, and in the main window's picture.
    POINT InView(std::int32_t x, std::int32_t y) const {
        return {static_cast<LONG>(std::lround(ox + x * perUnit)), static_cast<LONG>(std::lround(oy + y * perUnit))};
    }
    POINT At(std::int32_t x, std::int32_t y) const {
        POINT at = InView(x, y);
        ::MapWindowPoints(view, frame, &at, 1);
        return at;
    }
    RECT Shown(const PcxRect& r) const {
        const POINT a = At(r.left, r.top), b = At(r.right, r.bottom);
        return {a.x, a.y, b.x, b.y};
    }
};

// Opens the front card through the menu of the running program; its view
// once it shows the card under the file's name, else null.
HWND OpenFrontCard(running::Program& program, const std::filesystem::path& file) {
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    if (!running::AnswerFileDialog(program, file.wstring()))
        return nullptr;
    const std::wstring title = L"おもて面：" + file.stem().wstring();
    HWND view = nullptr;
    const bool shown = pctest::WaitUntil(
        [&] {
            view = shown::ShownCardView(program.frame);
            return view && shown::ShownCardTitle(program.frame) == title;
        },
        10000);
    return shown ? view : nullptr;
}

// Starts the program, opens the front card file in it and works on its
// view there; a failed step returns, and the program is closed.
template <class Work>
void WithFrontCardShown(const std::filesystem::path& file, Work work) {
    running::ForgetColumnWidths();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    [&] {
        const HWND view = OpenFrontCard(program, file);
        ASSERT_NE(view, nullptr);
        work(program, view);
    }();
    running::Close(program);
}

// Opens the card in the running program and works on it there; a failed
// step returns, and the caller closes the program.
void RunInProgram(running::Program& program, const std::filesystem::path& file, const PcxRect& source,
                  const PcxSize& picture) {
    const HWND view = OpenFrontCard(program, file);
    ASSERT_NE(view, nullptr);
    pctest::PumpFor(500);
    EXPECT_TRUE(::GetWindowLongPtrW(view, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(::GetWindowLongPtrW(view, GWL_STYLE) & WS_HSCROLL);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-view-rulers");

    // The paper's top left corner lies right of and below the rulers: paper
    // white inside it, the grey margin above it.
    const POINT corner = At200(0, 0);
    // The view is looked at in the main window's picture of it.
    const auto viewPixel = [&](int x, int y) {
        POINT at{x, y};
        ::MapWindowPoints(view, program.frame, &at, 1);
        return pctest::CaptureClient(program.frame).At(at.x, at.y);
    };
    const auto paperAbove = [&] { return viewPixel(corner.x + 3, corner.y - 3); };
    EXPECT_EQ(viewPixel(corner.x + 3, corner.y + 3), RGB(255, 255, 255));
    EXPECT_NE(paperAbove(), RGB(255, 255, 255));

    // A page down with the scroll bar moves the card up: paper now stands where the margin was.
    ::PostMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return paperAbove() == RGB(255, 255, 255); }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-view-scrolled");
    ::PostMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return paperAbove() != RGB(255, 255, 255); }, 5000));

    // Scrolled to the bottom, where the picture frame is in sight: a Ctrl+drag
    // of it makes a second picture frame where it is dropped, with the same
    // picture; the first stays.
    ::PostMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return paperAbove() == RGB(255, 255, 255); }, 5000));
    RECT client{};
    ::GetClientRect(view, &client);
    const LONG page = client.bottom - kRuler;
    const LONG extent = std::lround(148.0 / 25.4 * 96 * 2) + 2 * kMargin;
    POINT grab = At200((source.left + source.right) / 2, source.bottom - 1000);
    grab.y -= extent - page;
    EXPECT_GT(grab.y, kRuler + 10);
    EXPECT_LT(grab.y + 40, client.bottom);
    pctest::PostMouse(view, WM_LBUTTONDOWN, grab, MK_LBUTTON | MK_CONTROL);
    for (int step = 1; step <= 4; ++step)
        pctest::PostMouse(view, WM_MOUSEMOVE, POINT{grab.x + 15 * step, grab.y + 10 * step}, MK_LBUTTON | MK_CONTROL);
    pctest::PostMouse(view, WM_LBUTTONUP, POINT{grab.x + 60, grab.y + 40}, MK_CONTROL);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-view-ctrl-drag-copy");
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    pctest::PumpFor(300);
    const SavedFrames copied = ReadPictures(file);
    EXPECT_EQ(copied.pictures, 2);
    const double unitsPerPixel = 2540.0 * 100 / (96.0 * 200);
    EXPECT_NEAR(copied.last.left - source.left, 60 * unitsPerPixel, 2 * unitsPerPixel);
    EXPECT_NEAR(copied.last.top - source.top, 40 * unitsPerPixel, 2 * unitsPerPixel);
    EXPECT_EQ(copied.last.right - copied.last.left, source.right - source.left);
    EXPECT_EQ(copied.lastPicture.cx, picture.cx);
    EXPECT_EQ(copied.lastPicture.cy, picture.cy);

    // One undo takes the copy away again.
    ::SendMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    pctest::PumpFor(300);
    EXPECT_EQ(ReadPictures(file).pictures, 1);
}

TEST(CardViewProgram, RulersScrollBarsAndACtrlDragCopyOfAPicture) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"寒中見舞い（髙橋）.pcu");
    PcxRect source{};
    PcxSize picture{};
    {
        pcxtest::CardFixture card;
        PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        data->zoomByPercent = 1;
        data->zoomPercent = 200;
        data->horizontalRuler = data->verticalRuler = 1;
        data->horizontalScrollBar = data->verticalScrollBar = 1;
        source = PCX_GetAreaData(card.doc, kPictureFrame)->rect;
        ASSERT_EQ(PCX_GetPictureSize(card.doc, kPictureFrame, &picture), 0);
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    }
    running::ForgetColumnWidths();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    RunInProgram(program, file, source, picture);
    running::Close(program);
}

// A photo cut out by a round mask on a New Year card: the running program
// shows the photo inside the disc and the paper in the frame's corners.
TEST(CardViewProgram, APhotoCutOutByAMaskShowsOnlyInsideTheMask) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"年賀状（𠮷田）.pcu");
    const PcxRect photo{800, 3200, 3800, 7800};
    PcxRect paper{};
    {
        pcxtest::CardFixture card;
        PCXDOC doc = card.doc;
        for (const auto& [area, text] : {std::pair{0, u"5100822"}, std::pair{1, u"三重県四日市市芝田1丁目2番3号"},
                                         std::pair{2, u"𠮷田　三郎"}})
            pcxtest::Assign(PCX_GetElementData(doc, area, 0)->text, text);
        pcxtest::Assign(PCX_GetElementData(doc, 2, 1)->text, u"様");
        const std::filesystem::path picture = dir.path() / std::filesystem::path(L"家族写真.jpg");
        const std::filesystem::path mask = dir.path() / std::filesystem::path(L"丸型マスク.bmp");
        pcxtest::WriteBytes(picture, pcxtest::SmallJpeg());
        pcxtest::WriteBytes(mask, pcxtest::TwoToneBitmapOf(40, 40, [](int x, int y) {
                                return (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 18 * 18;
                            }));
        PcxAreaRecord* r = PCX_GetAreaData(doc, kPictureFrame);
        r->rect = photo;
        pcxtest::Assign(r->frameText, qn::pcx::PathText(picture));
        pcxtest::Assign(r->maskFile, qn::pcx::PathText(mask));
        r->photoFrameCutout = 1;
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            ASSERT_EQ(PCX_LayoutExecute(doc, i), 1) << i << std::hex << " " << PCX_GetLastError(doc);
        PcxDocumentData* data = PCX_GetDocumentData(doc);
        ShowPlain(*data, 100);
        paper = data->paperRect;
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(doc, request.get(), 0), 0);
        // The card keeps the pictures: the files are gone before it is opened.
        std::filesystem::remove(picture);
        std::filesystem::remove(mask);
    }
    WithFrontCardShown(file, [&](running::Program& program, HWND view) {
        RECT client{};
        ::GetClientRect(view, &client);
        const PlainCard card(view, program.frame, paper, 100);
        const auto viewPixel = [&](std::int32_t x, std::int32_t y) {
            const POINT at = card.At(x, y);
            return pctest::CaptureClient(program.frame).At(at.x, at.y);
        };
        const std::int32_t cx = (photo.left + photo.right) / 2, cy = (photo.top + photo.bottom) / 2;
        ASSERT_LT(card.InView(cx, cy).y, client.bottom) << "the photo is in sight";
        EXPECT_TRUE(pctest::WaitUntil([&] { return viewPixel(cx, cy) != RGB(255, 255, 255); }, 5000))
            << "the photo shows in the middle of the disc";
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-view-mask-cutout");
        for (const auto& [x, y] : {std::pair{photo.left + 100, photo.top + 100}, std::pair{photo.left + 100, photo.bottom - 100},
                                   std::pair{photo.right - 100, photo.bottom - 100}})
            EXPECT_EQ(viewPixel(x, y), RGB(255, 255, 255)) << "the paper shows in the corner " << x << "," << y;
    });
}

// Pixels of dark ink (text, handles) in a rectangle of the capture.
int DarkPixels(const pctest::Capture& capture, const RECT& rc) {
    int count = 0;
    for (int y = std::max<LONG>(rc.top, 0); y < std::min<LONG>(rc.bottom, capture.height); ++y)
        for (int x = std::max<LONG>(rc.left, 0); x < std::min<LONG>(rc.right, capture.width); ++x) {
            const COLORREF c = capture.At(x, y);
            if (GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96)
                ++count;
        }
    return count;
}

// Text frames at 150 %: 謹賀新年 across at 20 points in a face without
// kanji, selected, and 𠮷田 三郎 様 down a column at the size its room gives
// (no face here has 𠮷). The running program draws each frame's characters
// inside its rectangle, where the selection's handles stand, none above it.
TEST(CardViewProgram, TextIsDrawnInsideItsFrameWhereTheSelectionStands) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"謹賀新年（𠮷田）.pcu");
    const PcxRect across{800, 1200, 5800, 3200}, down{6300, 1200, 8300, 4400};
    PcxRect paper{};
    {
        pcxtest::CardFixture card;
        PCXDOC doc = card.doc;
        // Across in a Western face without kanji (the first the font list
        // of フォント・書式 offers here), down in the standard face.
        for (const auto& [rect, text, face, direction, size] :
             {std::tuple{across, u"謹賀新年", u"DejaVu Math TeX Gyre,標準", 2, 706},
              std::tuple{down, u"𠮷田　三郎　様", u"", 1, 0}}) {
            const int area = card.AddArea(6, rect);
            PcxAreaRecord* r = PCX_GetAreaData(doc, area);
            pcxtest::Assign(r->frameText, text);
            pcxtest::Assign(r->japaneseFontSpec, face);
            r->writingDirection = direction;
            r->charSize = size;
            ASSERT_EQ(PCX_LayoutExecute(doc, area), 1) << std::hex << PCX_GetLastError(doc);
        }
        // Only the two frames: the fixture's own lie elsewhere on the card.
        for (int i = PCX_GetAreaCount(doc) - 3; i >= 0; --i)
            PCX_DeleteArea(doc, i);
        PcxDocumentData* data = PCX_GetDocumentData(doc);
        ShowPlain(*data, 150);
        paper = data->paperRect;
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(doc, request.get(), 0), 0);
    }
    WithFrontCardShown(file, [&](running::Program& program, HWND view) {
        RECT client{};
        ::GetClientRect(view, &client);
        const PlainCard card(view, program.frame, paper, 150);
        const RECT a = card.Shown(across), d = card.Shown(down);
        POINT viewEnd{client.right, client.bottom};
        ::MapWindowPoints(view, program.frame, &viewEnd, 1);
        ASSERT_LT(d.bottom, viewEnd.y) << "both frames in sight";
        ASSERT_LT(a.right, viewEnd.x);
        const POINT centre = card.InView((across.left + across.right) / 2, (across.top + across.bottom) / 2);
        pctest::PostMouse(view, WM_LBUTTONDOWN, centre, MK_LBUTTON);
        pctest::PostMouse(view, WM_LBUTTONUP, centre);
        // The selection's top left handle, black, stands on the frame's corner.
        ASSERT_TRUE(pctest::WaitUntil([&] { return pctest::CaptureClient(program.frame).At(a.left, a.top) == RGB(0, 0, 0); }, 5000))
            << "no handle at the frame's corner";
        const pctest::Capture shown = pctest::CaptureClient(program.frame);
        pctest::SaveScreenshot(shown, "card-view-text-in-its-frame");
        EXPECT_EQ(DarkPixels(shown, {a.left - 12, a.top - 12, a.left - 5, a.top - 5}), 0) << "the handle is no bigger";
        for (const auto& [what, r] : {std::pair{"across", a}, std::pair{"down", d}}) {
            SCOPED_TRACE(what);
            // Inside, away from the frame's edges and handles: the characters.
            EXPECT_GT(DarkPixels(shown, {r.left + 5, r.top + 5, r.right - 5, r.bottom - 5}), 20);
            // Above the frame, up to 8 mm: nothing.
            EXPECT_EQ(DarkPixels(shown, {r.left + 5, r.top - 45, r.right - 5, r.top - 4}), 0);
        }
    });
}



// The edit bar's edit box (a toolbar) in the card modes, or null.
HWND EditBox(HWND frame) {
    constexpr int kEditBar = 344, kEditBox = 346;
    HWND bar = running::FindVisibleChild(frame, [](HWND child) { return ::GetDlgCtrlID(child) == kEditBar; });
    return bar ? ::GetDlgItem(bar, kEditBox) : nullptr;
}

// The edit box's button for command: -1 not on the box, 0 greyed, 1 available.
int EditBoxButton(HWND frame, UINT command) {
    HWND box = EditBox(frame);
    if (!box || ::SendMessageW(box, TB_COMMANDTOINDEX, command, 0) < 0)
        return -1;
    return ::SendMessageW(box, TB_ISBUTTONENABLED, command, 0) ? 1 : 0;
}

// The card's state decides the frame commands through the card view shown: a
// new message side has no frame to select, so すべての枠を選択 is greyed; once
// a text frame is written and the selection let go (the box's own button),
// it is offered; with everything taken back by 取り消し, it is greyed again.
TEST(CardViewProgram, SelectingEveryFrameIsOfferedOnceTheCardShownHoldsOne) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"三重県津市　祖母へ寒中見舞い.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(cardprogram::NewBackCardSavedAs(program, file), nullptr);
    const auto selectAll = [&] { return EditBoxButton(program.frame, ID_すべての枠を選択); };
    ASSERT_TRUE(pctest::WaitUntil([&] { return selectAll() >= 0; }, 10000)) << "the edit box has no such button";
    // The box's buttons are brought up to date together at idle: once 取り消し
    // shows the new card's empty history, the pass has read this card.
    ASSERT_TRUE(pctest::WaitUntil([&] { return EditBoxButton(program.frame, ID_取り消し) == 0; }, 10000));
    EXPECT_EQ(selectAll(), 0) << "offered on a card without frames";

    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, L"寒中お見舞い申し上げます　𠮷田"));
    ASSERT_TRUE(pctest::WaitUntil([&] { return EditBoxButton(program.frame, ID_枠選択解除) == 1; }, 10000))
        << "the new frame is not selected";
    HWND box = EditBox(program.frame);
    RECT button{};
    const LRESULT index = ::SendMessageW(box, TB_COMMANDTOINDEX, ID_枠選択解除, 0);
    ASSERT_TRUE(pctest::SendWithBufferInProcess(box, TB_GETITEMRECT, static_cast<WPARAM>(index), &button,
                                                sizeof button, nullptr));
    const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    pctest::PostMouse(box, WM_LBUTTONDOWN, centre, MK_LBUTTON);
    pctest::PostMouse(box, WM_LBUTTONUP, centre);
    EXPECT_TRUE(pctest::WaitUntil([&] { return selectAll() == 1; }, 10000)) << "greyed on a card with a frame";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-view-select-all-offered");

    // The frame and its text are more than one step: 取り消し until none is left.
    const bool takenBack = pctest::WaitUntil(
        [&] {
            if (EditBoxButton(program.frame, ID_取り消し) == 1)
                ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
            return EditBoxButton(program.frame, ID_取り消し) == 0 && selectAll() == 0;
        },
        15000);
    EXPECT_TRUE(takenBack) << "still offered once the frame is taken back";
    ::PostMessageW(program.frame, WM_COMMAND, ID_ポルタカードの終了, 0);
    running::AnswerCloseQuestions(program);
}

}  // namespace cardview_program
