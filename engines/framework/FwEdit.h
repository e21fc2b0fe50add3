/*
 * Wraps the system EDIT window class; past Create, every call here turns into one or two window
 * messages and a cast of the reply. The text, selection, modified flag and undo state live in the
 * control, so Create has to succeed before the rest has any effect.
 */
#pragma once
// CFwEdit: single- and multi-line edit controls (code page 932 text).
#include "framework/FwWnd.h"

class CFwEdit : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwEdit)
public:
    BOOL Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
        return CFwWnd::Create("EDIT", nullptr, style, rect, parent, id);
    }
    void LimitText(int bytes = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(bytes)); }
    // EM_SETSEL itself does not scroll, hence the second message. SetSel(0, -1) selects all the
    // text.
    void SetSel(int start, int end, BOOL noScroll = FALSE) {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll) {
            SendMessage(EM_SCROLLCARET);
        }
    }
    // Passing two DWORDs gives full 32-bit positions, where the message's packed return value has
    // 16 bits for each. Equal values mean no selection.
    void GetSel(int& start, int& end) const {
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    void ReplaceSel(const char* text, BOOL canUndo = FALSE) {
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
};
