#pragma once
// CQNFontInformationListProxy: how a dialog fills and reads a font
// information list ("QNFontInformationList10") through its item window.
// Every accessor does nothing and answers 0 when the window holds no such
// control.
#include <string>

#include "uilib/controls/QxControlProxy.h"

class CQNFontInformationList;
class CQxFontList;

class CQNFontInformationListProxy : public CQxControlProxy {
public:
    ~CQNFontInformationListProxy() override;
    // Makes a font information list of the window (a list box) and keeps
    // the window; the control goes with the window and then clears it here.
    BOOL Attach(HWND hwnd);

    long GetCurrentIndex() const;
    BOOL AddFonts(const CQxFontList& fonts);
    BOOL AddText(const std::wstring& text);
    void Reset();
    std::wstring GetSelectedText() const;
    // The 1-based index of the first row that begins with text, 0 when none.
    int Select(const std::wstring& text);
    int GetCount() const;

private:
    CQNFontInformationList* List() const;
};
