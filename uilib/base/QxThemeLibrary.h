#pragma once
// CQxThemeLibrary: the visual-styles functions, loaded at run time so that
// the program runs where the library is missing. Each wrapper returns a
// fixed failure value when the library or the function is absent, which the
// drawing code takes as "no theme".
#include <windows.h>
#include <uxtheme.h>

class CQxThemeLibrary {
public:
    // The running system's version decides whether the library is loaded.
    CQxThemeLibrary();
    // A given system version (major, minor), for systems other than this one.
    CQxThemeLibrary(DWORD major, DWORD minor);
    ~CQxThemeLibrary();
    CQxThemeLibrary(const CQxThemeLibrary&) = delete;
    CQxThemeLibrary& operator=(const CQxThemeLibrary&) = delete;

    // Loads "uxtheme.dll" once, on systems above 5.0; the handle or null.
    HMODULE LoadLibraryOnce();
    bool IsLoadAttempted() const { return m_bLoaded; }

    HTHEME OpenThemeData(HWND window, LPCWSTR classes);
    HRESULT CloseThemeData(HTHEME theme);
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
    HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length, DWORD flags,
                          DWORD flags2, const RECT* rect);
    HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                          RECT* content);
    HRESULT GetThemeBackgroundExtent(HTHEME theme, HDC dc, int part, int state, const RECT* content,
                                     RECT* extent);
    HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length, DWORD flags,
                               const RECT* bounds, RECT* extent);
    HRESULT DrawThemeIcon(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HIMAGELIST images,
                          int image);
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
    HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color);
    BOOL IsThemeActive();
    BOOL IsAppThemed();
    HRESULT EnableThemeDialogTexture(HWND window, DWORD flags);
    HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect);

    // The frame between rect and inner drawn as four bands of the part's
    // background. inner null: the part's content rectangle. 0 when there
    // is nothing to draw with, else 1.
    BOOL DrawThemeFrame(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* inner);
    // The same frame from the parent's background; E_INVALIDARG without a
    // window or device context, 0 when nothing is drawn.
    HRESULT DrawParentBackgroundFrame(HWND window, HDC dc, const RECT* rect, const RECT* inner);

private:
    template <typename Function>
    Function Find(const char* name);

    DWORD m_dwMajor, m_dwMinor;
    HMODULE m_hLibrary = nullptr;
    bool m_bLoaded = false;
};

extern CQxThemeLibrary g_themeLibrary;
