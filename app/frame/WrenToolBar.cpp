/*
 * Hosts the tool boxes and picture tools of the edit bar and lays them out in one row. Create
 * makes the bar, its boxes and the frame-kind picture; Arrange then refills the boxes for a mode
 * and tool-set code and moves a running x position from left to right, hiding what the code does
 * not use. Picture tools are made by the first Arrange that needs them, so other methods must
 * expect null there. Hit tests and command updates are passed on to the hosted windows, so each
 * button behaves as its command.
 */
#include "app/frame/WrenToolBar.h"

#include "app/frame/FrameSupport.h"
#include "services/commands/ToolBoxTables.h"
#include "commands/CommandIds.h"
#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CWrenToolBar, CFwDialogBar)

FW_BEGIN_MESSAGE_MAP(CWrenToolBar, CFwDialogBar)
    FW_ON_WM_SIZE()
FW_END_MESSAGE_MAP()

namespace {

// What CreateBoxes needs for one box. The rectangle only holds until Arrange places the boxes for
// mode 0 or 1.
struct BoxSpec {
    UINT id;
    UINT bitmap;
    SIZE image;
    SIZE button;
    DWORD style;
    RECT rect;  // left, top, right, bottom within the bar
};

// In creation order: edit, insert, format, sender, decoration, effect.
const BoxSpec kBoxes[CWrenToolBar::kBoxCount] = {
    {346, 345, {20, 19}, {27, 26}, 0x50000B44, {2, 0, 320, 30}},
    {350, 351, {99, 19}, {106, 26}, 0x50000B44, {395, 0, 607, 32}},
    {371, 395, {20, 19}, {27, 26}, 0x40000B44, {607, 0, 713, 32}},
    {144, 547, {80, 19}, {87, 26}, 0x40000944, {713, 0, 800, 32}},
    {364, 363, {20, 19}, {27, 26}, 0x50000944, {607, 0, 877, 32}},
    {121, 396, {46, 19}, {53, 26}, 0x40000B44, {0, 0, 0, 0}},
};
// What MakePictureTools needs for one button. Arrange repeats the button widths as numbers (74,
// 77, 60, 75, 68, 68), so a changed width must be changed there too.
struct ToolSpec {
    UINT id;
    UINT bitmap;
    SIZE image;
    SIZE button;
    UINT command;
};

// In the order of CWrenToolBar::Tool.
const ToolSpec kTools[CWrenToolBar::kToolCount] = {
    {122, 397, {67, 19}, {74, 26}, ID_イラストにプラス効果をつける},
    {123, 399, {70, 19}, {77, 26}, ID_写真補正},
    {126, 205, {53, 19}, {60, 26}, ID_枠飾り},
    {125, 204, {68, 19}, {75, 26}, ID_トリミング},
    {585, 227, {61, 19}, {68, 26}, ID_透明色設定},
    {124, 203, {61, 19}, {68, 26}, ID_写真切り抜き},
};
constexpr int kBarHeight = 32;
constexpr int kSpacerWidth = 8;
constexpr int kNarrowWidth = 790;

}  // namespace

CWrenToolBar::CWrenToolBar() = default;

// The bar's own window comes first because the boxes and the picture are its children. Arrange
// uses the boxes without checking them, so it may be called only after this has succeeded.
BOOL CWrenToolBar::Create(CFwWnd* parent) {
    if (!CFwDialogBar::Create(parent, kTemplateId, 0x2820, kTemplateId))
        return FALSE;
    if (!CreateBoxes())
        return FALSE;
    // Created without a size: an SS_BITMAP control takes the size of its bitmap, and Arrange moves
    // it with SWP_NOSIZE.
    m_hKindPicture = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 6, 0, 0, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFrameKindPictureId)),
                                       ::GetModuleHandleA(nullptr), nullptr);
    if (!m_hKindPicture)
        return FALSE;
    // Must follow the creation of the control, since UpdateFrameKindPicture does nothing without
    // its window.
    UpdateFrameKindPicture(FrameKindPicture(-1));
    return TRUE;
}

bool CWrenToolBar::CreateBoxes() {
    for (int i = 0; i < kBoxCount; ++i) {
        const BoxSpec& spec = kBoxes[i];
        auto box = std::make_unique<CToolBox>(spec.bitmap, spec.image, spec.button);
        if (!box->CreateBox(this, spec.id, spec.style, spec.rect))
            return false;
        // Row i of kBoxes becomes box i, so the rows must stand in the order of the Box enum.
        m_boxes[static_cast<size_t>(i)] = std::move(box);
    }
    return true;
}

bool CWrenToolBar::MakePictureTools() {
    if (HasPictureTools())
        return true;
    for (int i = 0; i < kToolCount; ++i) {
        const ToolSpec& spec = kTools[i];
        auto tool = std::make_unique<CImageToolButton>();
        tool->Init(spec.button, spec.image, spec.bitmap, spec.command);
        // When a tool cannot be created, the spacers are not reached, HasPictureTools stays false,
        // and the next picture frame runs the whole loop again.
        if (!tool->CreateButton(this, spec.id))
            return false;
        m_tools[static_cast<size_t>(i)] = std::move(tool);
    }
    for (auto& spacer : m_spacers) {
        spacer = std::make_unique<CToolBoxSpacer>();
        if (!spacer->CreateSpacer(this))
            return false;
    }
    return true;
}

void CWrenToolBar::UpdateFrameKindPicture(UINT bitmap) {
    // Arrange and the frame may ask for the same picture repeatedly; only a change touches the
    // control.
    if (!m_hKindPicture || bitmap == m_nKindPicture)
        return;
    SetStaticButtonBitmap(m_hKindPicture, bitmap);
    m_nKindPicture = bitmap;
}

INT_PTR CWrenToolBar::OnToolHitTest(CFwPoint point, TOOLINFOA* info) const {
    RECT picture{};
    if (m_hKindPicture && ::IsWindowVisible(m_hKindPicture) && ::GetWindowRect(m_hKindPicture, &picture)) {
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&picture), 2);
        // Both are in the bar's client coordinates by now; -1 means no tool here.
        if (::PtInRect(&picture, point))
            return -1;
    }
    // Over a tool box or a picture tool the tool is the button's command, so
    // that its prompt and tip are the command's.
    HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // ChildWindowFromPointEx returns the bar itself where no child lies, and IsHostedTool turns
    // that down.
    if (child && IsHostedTool(child)) {
        POINT screen = point;
        ::ClientToScreen(m_hWnd, &screen);
        const INT_PTR command = GetToolButtonCommandAt(screen, info, child);
        if (command > 0 && info) {
            // The tool now belongs to the bar, so its rectangle is given in the bar's client
            // coordinates, and TTF_IDISHWND is cleared because the id is not a window handle. The
            // text callback lets the tip ask for its text when it is shown.
            info->hwnd = m_hWnd;
            info->uFlags &= ~TTF_IDISHWND;
            ::GetWindowRect(child, &info->rect);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&info->rect), 2);
            info->lpszText = LPSTR_TEXTCALLBACKA;
        }
        return command;
    }
    return CFwDialogBar::OnToolHitTest(point, info);
}

bool CWrenToolBar::IsHostedTool(HWND window) const {
    for (const auto& box : m_boxes)
        if (box && box->m_hWnd == window)
            return true;
    for (const auto& tool : m_tools)
        if (tool && tool->m_hWnd == window)
            return true;
    return false;
}

bool CWrenToolBar::Arrange(int mode, int code, bool mapMissing, bool noFrameSelected) {
    bool all = m_boxes[kEdit]->Rebuild(EditBoxButtons(mode, noFrameSelected));
    // The &= does not short-circuit, so every box is rebuilt even after one has failed.
    all &= m_boxes[kFormat]->Rebuild(FormatBoxButtons(code));
    all &= m_boxes[kDecor]->Rebuild(DecorBoxButtons(code, mapMissing));
    all &= m_boxes[kInsert]->Rebuild(InsertBoxButtons(code, mapMissing));
    // The sender and effect boxes have tables for sender and picture frames
    // only; for other frames they are emptied, which is no failure.
    const bool senderCode = code == 103 || code == 104 || code == 106 || code == 107;
    const bool senderBuilt = m_boxes[kSender]->Rebuild(SenderBoxButtons(code));
    if (senderCode)
        all &= senderBuilt;
    m_boxes[kEffect]->Rebuild(EffectBoxButtons(code));
    // In other modes the boxes have new buttons but keep their places.
    if (mode != 0 && mode != 1)
        return all;
    // Boxes stand at y 4 and are 26 high; the format box starts the second half.
    const int f = mode == 1 ? 360 : 395;
    // A width of 0 hides the box, which then takes no room in the row.
    auto place = [&](Box box, int x, int width) {
        CToolBox* b = m_boxes[box].get();
        ::SetWindowPos(b->m_hWnd, nullptr, x, 4, width, 26, SWP_NOZORDER | SWP_NOACTIVATE | (width > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    };
    // In mode 0 the edit box runs from 2 to 320 and the kind picture stands at 322; in mode 1 they
    // end at 285 and stand at 287.
    place(kEdit, 2, f - 77);
    if (m_hKindPicture)
        ::SetWindowPos(m_hKindPicture, nullptr, f - 73, 6, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    const bool insertFirst = code == 102 || code == 104 || code == 105 || (code >= 109 && code <= 112);
    // For these codes the insert box takes a slot 27 wide at the start of the half. In mode 0 with
    // code 104 it stands at 395 and the format box at 422.
    int x = insertFirst ? f + 27 : f;
    place(kFormat, x, FormatBoxWidth(code));
    x += FormatBoxWidth(code);
    place(kDecor, x, DecorBoxWidth(code, mapMissing));
    x += DecorBoxWidth(code, mapMissing);
    const int sender = code == 107 ? 62 : code == 104 ? 27 : 0;
    place(kSender, x, sender);
    x += sender;
    // A picture frame brings the picture tools, spacers between their groups.
    const bool pictureTools = code == 103 || code == 106;
    // Moves x only when the window is shown, so hidden tools leave no gap before the insert box.
    auto placeWindow = [&](CFwWnd* window, int width) {
        ::SetWindowPos(window->m_hWnd, nullptr, x, 4, width, 26,
                       SWP_NOZORDER | SWP_NOACTIVATE | (pictureTools ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        if (pictureTools)
            x += width;
    };
    auto placeTool = [&](Tool tool, int width) { placeWindow(m_tools[tool].get(), width); };
    // The picture tools are made with the first picture frame: most cards
    // are edited without one.
    if (pictureTools && !MakePictureTools())
        all = false;
    // Also runs for other frames once the tools exist, because that is what hides them again. For
    // a picture frame the tools and spacers take 287 before the effect box and 159 after it; with
    // its 106, the insert box moves 552 to the right.
    if (HasPictureTools()) {
        placeTool(kFrameDecor, 60);
        placeWindow(m_spacers[0].get(), kSpacerWidth);
        placeTool(kTrimming, 75);
        placeTool(kClearColour, 68);
        placeTool(kCutOut, 68);
        placeWindow(m_spacers[1].get(), kSpacerWidth);
    }
    // Outside the checks because this box exists from Create on, with or without picture tools.
    placeWindow(m_boxes[kEffect].get(), 106);
    if (HasPictureTools()) {
        placeTool(kPlusEffect, 74);
        placeTool(kPhotoFix, 77);
        placeWindow(m_spacers[2].get(), kSpacerWidth);
    }
    if (insertFirst)
        place(kInsert, f, 27);
    else
        place(kInsert, x, InsertBoxWidth(code));
    return all;
}

void CWrenToolBar::OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) {
    for (auto& box : m_boxes) {
        if (box && box->m_hWnd)
            box->UpdateButtons(target, disableIfNoHandler);
    }
    // These are null until the first picture frame.
    for (auto& tool : m_tools) {
        if (tool && tool->m_hWnd)
            tool->UpdateButtons(target, disableIfNoHandler);
    }
    CFwDialogBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

void CWrenToolBar::OnSize(UINT, int cx, int cy) {
    // The bar keeps its height of 32.
    if (cy > kBarHeight) {
        RECT rect{};
        GetWindowRect(&rect);
        // Takes the excess off the window's height, so that borders are kept: a window 40 high
        // with a client height of 36 becomes 36 high with 32 inside. The WM_SIZE this causes then
        // skips the branch.
        const int height = (rect.bottom - rect.top) - (cy - kBarHeight);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // 789 is narrow, 790 is not.
    m_bNarrow = cx < kNarrowWidth;
    Default();
}
