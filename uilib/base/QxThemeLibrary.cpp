#include "uilib/base/QxThemeLibrary.h"

#include "uilib/base/SystemLibrary.h"

namespace {

OSVERSIONINFOA RunningVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!::GetVersionExA(&info))
        info = {};
    return info;
}

// The four bands of the frame between rect and inner: left, right, top, bottom.
void FrameBands(const RECT& rect, const RECT& inner, RECT bands[4]) {
    bands[0] = {rect.left, rect.top, inner.left, rect.bottom};
    bands[1] = {inner.right, rect.top, rect.right, rect.bottom};
    bands[2] = {inner.left, rect.top, inner.right, inner.top};
    bands[3] = {inner.left, inner.bottom, inner.right, rect.bottom};
}

}  // namespace

CQxThemeLibrary g_themeLibrary;

CQxThemeLibrary::CQxThemeLibrary() {
    OSVERSIONINFOA info = RunningVersion();
    m_dwMajor = info.dwMajorVersion;
    m_dwMinor = info.dwMinorVersion;
}

CQxThemeLibrary::CQxThemeLibrary(DWORD major, DWORD minor) : m_dwMajor(major), m_dwMinor(minor) {}

CQxThemeLibrary::~CQxThemeLibrary() {
    if (m_hLibrary)
        ::FreeLibrary(m_hLibrary);
}

HMODULE CQxThemeLibrary::LoadLibraryOnce() {
    if (!m_bLoaded) {
        m_bLoaded = true;
        if (m_dwMajor > 4 && !(m_dwMajor == 5 && m_dwMinor == 0))
            m_hLibrary = LoadSystemLibrary("uxtheme.dll");
    }
    return m_hLibrary;
}

template <typename Function>
Function CQxThemeLibrary::Find(const char* name) {
    return GetLibraryProc<Function>(LoadLibraryOnce(), name);
}

// Each wrapper forwards its arguments unchanged or answers its failure value.
#define QX_THEME_CALL(failure, name, args)                   \
    using name##Proc = decltype(&::name);                            \
    if (auto proc = Find<name##Proc>(#name))                         \
        return proc args;                                            \
    return failure;

HTHEME CQxThemeLibrary::OpenThemeData(HWND window, LPCWSTR classes) {
    QX_THEME_CALL(nullptr, OpenThemeData, (window, classes))
}
HRESULT CQxThemeLibrary::CloseThemeData(HTHEME theme) { QX_THEME_CALL(E_FAIL, CloseThemeData, (theme)) }
HRESULT CQxThemeLibrary::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                             const RECT* clip) {
    QX_THEME_CALL(E_FAIL, DrawThemeBackground, (theme, dc, part, state, rect, clip))
}
HRESULT CQxThemeLibrary::DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length,
                                       DWORD flags, DWORD flags2, const RECT* rect) {
    QX_THEME_CALL(E_FAIL, DrawThemeText, (theme, dc, part, state, text, length, flags, flags2, rect))
}
HRESULT CQxThemeLibrary::GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state,
                                                       const RECT* bounds, RECT* content) {
    QX_THEME_CALL(E_FAIL, GetThemeBackgroundContentRect, (theme, dc, part, state, bounds, content))
}
HRESULT CQxThemeLibrary::GetThemeBackgroundExtent(HTHEME theme, HDC dc, int part, int state, const RECT* content,
                                                  RECT* extent) {
    QX_THEME_CALL(E_FAIL, GetThemeBackgroundExtent, (theme, dc, part, state, content, extent))
}
HRESULT CQxThemeLibrary::GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length,
                                            DWORD flags, const RECT* bounds, RECT* extent) {
    QX_THEME_CALL(E_FAIL, GetThemeTextExtent, (theme, dc, part, state, text, length, flags, bounds, extent))
}
HRESULT CQxThemeLibrary::DrawThemeIcon(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                       HIMAGELIST images, int image) {
    QX_THEME_CALL(E_FAIL, DrawThemeIcon, (theme, dc, part, state, rect, images, image))
}
BOOL CQxThemeLibrary::IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) {
    QX_THEME_CALL(FALSE, IsThemeBackgroundPartiallyTransparent, (theme, part, state))
}
HRESULT CQxThemeLibrary::GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color) {
    QX_THEME_CALL(E_FAIL, GetThemeColor, (theme, part, state, property, color))
}
BOOL CQxThemeLibrary::IsThemeActive() { QX_THEME_CALL(FALSE, IsThemeActive, ()) }
BOOL CQxThemeLibrary::IsAppThemed() { QX_THEME_CALL(FALSE, IsAppThemed, ()) }
HRESULT CQxThemeLibrary::EnableThemeDialogTexture(HWND window, DWORD flags) {
    QX_THEME_CALL(E_FAIL, EnableThemeDialogTexture, (window, flags))
}
HRESULT CQxThemeLibrary::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) {
    QX_THEME_CALL(E_FAIL, DrawThemeParentBackground, (window, dc, const_cast<RECT*>(rect)))
}
#undef QX_THEME_CALL

BOOL CQxThemeLibrary::DrawThemeFrame(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                     const RECT* inner) {
    if (!theme || !dc || !rect)
        return FALSE;
    RECT content;
    if (inner) {
        ::IntersectRect(&content, inner, rect);
    } else if (FAILED(GetThemeBackgroundContentRect(theme, dc, part, state, rect, &content))) {
        return FALSE;
    }
    if (::EqualRect(&content, rect))
        return TRUE;
    RECT bands[4];
    FrameBands(*rect, content, bands);
    for (const RECT& band : bands)
        if (!::IsRectEmpty(&band))
            DrawThemeBackground(theme, dc, part, state, rect, &band);
    return TRUE;
}

HRESULT CQxThemeLibrary::DrawParentBackgroundFrame(HWND window, HDC dc, const RECT* rect, const RECT* inner) {
    if (!window || !dc)
        return E_INVALIDARG;
    RECT whole;
    if (rect)
        whole = *rect;
    else
        ::GetClientRect(window, &whole);
    RECT content = {};
    if (inner)
        ::IntersectRect(&content, inner, &whole);
    if (::IsRectEmpty(&whole) || ::EqualRect(&content, &whole))
        return 0;
    if (::IsRectEmpty(&content))
        return DrawThemeParentBackground(window, dc, &whole);
    RECT bands[4];
    FrameBands(whole, content, bands);
    HRESULT result = 0;
    for (const RECT& band : bands) {
        if (::IsRectEmpty(&band))
            continue;
        result = DrawThemeParentBackground(window, dc, &band);
    }
    return result;
}
