/*
 * Writes a dialog template word by word into a vector: the constructor lays down the header, and
 * each Add appends an item and raises the count in it. The pointer from Get holds only until the
 * next Add, which may reallocate the words.
 */
#include "framework/FwDialogTemplateBuilder.h"

CFwDialogTemplateBuilder::CFwDialogTemplateBuilder(DWORD style, const wchar_t* title, short cx, short cy,
                                                   const wchar_t* fontFace, WORD pointSize) {
    PutDword(fontFace ? (style | DS_SETFONT) : style);
    PutDword(0);  // extended style
    // An index, not a pointer, because the vector moves as it grows.
    countAt_ = words_.size();
    PutWord(0);   // item count
    PutWord(0);   // x
    PutWord(0);   // y
    PutWord(static_cast<WORD>(cx));
    PutWord(static_cast<WORD>(cy));
    PutWord(0);   // no menu
    PutWord(0);   // default class
    PutString(title);
    if (fontFace) {
        PutWord(pointSize);
        PutString(fontFace);
    }
}

CFwDialogTemplateBuilder& CFwDialogTemplateBuilder::Add(WORD classAtom, DWORD style, WORD id, const wchar_t* text,
                                                        short x, short y, short cx, short cy) {
    // With no font, the title "A" ends the header at 13 words, so one zero word is added.
    if (words_.size() % 2) {
        PutWord(0);  // items start on a DWORD boundary
    }
    PutDword(style | WS_CHILD | WS_VISIBLE);
    PutDword(0);
    PutWord(static_cast<WORD>(x));
    PutWord(static_cast<WORD>(y));
    PutWord(static_cast<WORD>(cx));
    PutWord(static_cast<WORD>(cy));
    PutWord(id);
    // 0xFFFF announces a class atom instead of a class name.
    PutWord(0xFFFF);
    PutWord(classAtom);
    PutString(text);
    PutWord(0);  // no creation data
    ++words_[countAt_];
    return *this;
}

void CFwDialogTemplateBuilder::PutDword(DWORD d) {
    PutWord(LOWORD(d));
    PutWord(HIWORD(d));
}

void CFwDialogTemplateBuilder::PutString(const wchar_t* text) {
    for (const wchar_t* p = text ? text : L""; *p; ++p) {
        PutWord(static_cast<WORD>(*p));
    }
    PutWord(0);
}
