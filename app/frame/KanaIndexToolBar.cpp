#include "app/frame/KanaIndexToolBar.h"

#include "addressbook/Adl.h"
#include "commands/CommandIds.h"

namespace {

constexpr DWORD kWindowStyle = 0x50004130;  // right, border left, fly-by help, tool tips
const wchar_t* const kCaptions[CKanaIndexToolBar::kRowCount] = {L"全", L"あ", L"か", L"さ", L"た", L"な", L"は",
                                                                 L"ま", L"や", L"ら", L"わ", L"AB", L"他"};

}  // namespace

HBITMAP CKanaIndexToolBar::DrawCaptions(HFONT font) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kImageSize.cx * kRowCount;
    info.bmiHeader.biHeight = kImageSize.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP strip = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    if (!strip || !dc) {
        if (dc)
            ::DeleteDC(dc);
        if (strip)
            ::DeleteObject(strip);
        return nullptr;
    }
    HGDIOBJ oldBitmap = ::SelectObject(dc, strip);
    HGDIOBJ oldFont = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    RECT all{0, 0, kImageSize.cx * kRowCount, kImageSize.cy};
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(dc, &all, face);
    ::DeleteObject(face);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    for (int row = 0; row < kRowCount; ++row) {
        RECT cell{row * kImageSize.cx, 0, (row + 1) * kImageSize.cx, kImageSize.cy};
        ::DrawTextW(dc, kCaptions[row], -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteDC(dc);
    return strip;
}

BOOL CKanaIndexToolBar::Create(CFwFrameWnd& frame, UINT id, HFONT font) {
    HBITMAP strip = DrawCaptions(font);
    if (!strip)
        return FALSE;
    const TBADDBITMAP images{nullptr, reinterpret_cast<UINT_PTR>(strip)};
    if (!CreateFromResource(frame, kWindowStyle, 0, id, kResourceId, images, true))
        return FALSE;
    CheckRow(ADL_GetIndexAbstractStatus());
    return TRUE;
}

void CKanaIndexToolBar::CheckRow(int row) {
    if (row < 0 || row >= kRowCount)
        row = 0;
    // Set every button: the index can move by other means than a click here.
    for (int each = 0; each < kRowCount; ++each) {
        const WPARAM command = ID_全_50音 + static_cast<WPARAM>(each);
        const bool checked = ::SendMessageA(m_hWnd, TB_ISBUTTONCHECKED, command, 0) != 0;
        if (checked != (each == row))
            ::SendMessageA(m_hWnd, TB_CHECKBUTTON, command, each == row ? TRUE : FALSE);
    }
}

void CKanaIndexToolBar::OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) {
    CFrameToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
    // The index moves with the book too (another book, a cleared filter).
    CheckRow(ADL_GetIndexAbstractStatus());
}
