#pragma once
// A DLGTEMPLATE with items built in memory, laid out as the dialog manager
// reads it; for dialogs the code makes without a resource.
#include <windows.h>

#include <vector>

class CFwDialogTemplateBuilder {
public:
    // fontFace non-null adds DS_SETFONT with that face and point size.
    CFwDialogTemplateBuilder(DWORD style, const wchar_t* title, short cx = 200, short cy = 120,
                             const wchar_t* fontFace = nullptr, WORD pointSize = 9);

    // classAtom: 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box.
    CFwDialogTemplateBuilder& Add(WORD classAtom, DWORD style, WORD id, const wchar_t* text, short x = 5,
                                  short y = 5, short cx = 60, short cy = 12);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void PutWord(WORD w) { words_.push_back(w); }
    void PutDword(DWORD d);
    void PutString(const wchar_t* text);

    std::vector<WORD> words_;
    size_t countAt_ = 0;
};
