#pragma once
// CQNFontInformationSelectProxy: how a dialog fills and reads a font
// information select ("QNFontInformationSelect10"). Indices are 1-based;
// every accessor does nothing and answers 0 when the window holds no such
// control. Names cross this interface in code page 932.
#include "controls/dialog/proxies/QNStyleSelectProxy.h"
#include "framework/String.h"

class CQNFontInformationSelect;
class CQxFontList;

class CQNFontInformationSelectProxy : public CQNStyleSelectProxy {
public:
    // The names not yet listed, with their values; FALSE when one could not be added.
    BOOL AddFonts(const CQxFontList& fonts);
    BOOL AddFontName(const char* name);
    void ResetContent();
    // The current row's name, empty when none; FALSE when not in process.
    BOOL GetSelectedText(CString& out) const;
    // Selects the first row that begins with name; its index, 0 when none.
    int SelectString(const char* name);
    int GetCount() const;

private:
    CQNFontInformationSelect* Select() const;
};
