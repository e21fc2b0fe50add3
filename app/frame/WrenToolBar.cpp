#include "app/frame/WrenToolBar.h"

#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CWrenToolBar, CFwDialogBar)

FW_BEGIN_MESSAGE_MAP(CWrenToolBar, CFwDialogBar)
    FW_ON_WM_SIZE()
FW_END_MESSAGE_MAP()

namespace {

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
constexpr int kBarHeight = 32;
constexpr int kNarrowWidth = 790;

}  // namespace

CWrenToolBar::CWrenToolBar() = default;

BOOL CWrenToolBar::Create(CFwWnd* parent) {
    if (!CFwDialogBar::Create(parent, kTemplateId, 0x2820, kTemplateId))
        return FALSE;
    for (int i = 0; i < kBoxCount; ++i) {
        const BoxSpec& spec = kBoxes[i];
        auto box = std::make_unique<CToolBox>(spec.bitmap, spec.image, spec.button);
        if (!box->CreateBox(this, spec.id, spec.style, spec.rect))
            return FALSE;
        m_boxes[static_cast<size_t>(i)] = std::move(box);
    }
    return TRUE;
}

bool CWrenToolBar::Arrange(int mode, int code, bool mapMissing, bool noFrameSelected) {
    bool all = m_boxes[kEdit]->Rebuild(EditBoxButtons(mode, noFrameSelected));
    all &= m_boxes[kFormat]->Rebuild(FormatBoxButtons(code));
    all &= m_boxes[kSender]->Rebuild(SenderBoxButtons(code));
    all &= m_boxes[kDecor]->Rebuild(DecorBoxButtons(code, mapMissing));
    all &= m_boxes[kInsert]->Rebuild(InsertBoxButtons(code, mapMissing));
    all &= m_boxes[kEffect]->Rebuild(EffectBoxButtons(code));
    if (mode != 0 && mode != 1)
        return all;
    // Boxes stand at y 4 and are 26 high; the format box starts the second half.
    const int f = mode == 1 ? 360 : 395;
    auto place = [&](Box box, int x, int width) {
        CToolBox* b = m_boxes[box].get();
        ::SetWindowPos(b->m_hWnd, nullptr, x, 4, width, 26, SWP_NOZORDER | SWP_NOACTIVATE | (width > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    };
    place(kEdit, 2, f - 77);
    const bool insertFirst = code == 102 || code == 104 || code == 105 || (code >= 109 && code <= 112);
    int x = insertFirst ? f + 27 : f;
    place(kFormat, x, FormatBoxWidth(code));
    x += FormatBoxWidth(code);
    place(kDecor, x, DecorBoxWidth(code, mapMissing));
    x += DecorBoxWidth(code, mapMissing);
    const int sender = code == 107 ? 62 : code == 104 ? 27 : 0;
    place(kSender, x, sender);
    x += sender;
    place(kEffect, x, code == 103 || code == 106 ? 106 : 0);
    if (code == 103 || code == 106)
        x += 106;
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
    CFwDialogBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

void CWrenToolBar::OnSize(UINT, int cx, int cy) {
    // The bar keeps its height of 32.
    if (cy > kBarHeight) {
        RECT rect{};
        GetWindowRect(&rect);
        const int height = (rect.bottom - rect.top) - (cy - kBarHeight);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_bNarrow = cx < kNarrowWidth;
    Default();
}
