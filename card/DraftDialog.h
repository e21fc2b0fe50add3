#pragma once
// CDraftDialog: what the small card dialogs share: a plain dialog of the
// card resources, run modally, or modeless so that a test can fill and press
// it. Its help button (IDHELP) opens the dialog's topic of the help file,
// or says that the help file is missing.
#include <windows.h>

class CDraftDialog {
public:
    explicit CDraftDialog(UINT templateId) : m_templateId(templateId) {}
    virtual ~CDraftDialog();
    CDraftDialog(const CDraftDialog&) = delete;
    CDraftDialog& operator=(const CDraftDialog&) = delete;

    INT_PTR DoModal(HWND owner);
    HWND CreateModeless(HWND owner);
    HWND GetHwnd() const { return m_dialog; }
    // IDOK, IDCANCEL; 0 while the dialog runs.
    INT_PTR GetResult() const { return m_result; }
    // The help topic of the help button: the dialog's own, else its template's.
    DWORD HelpContext() const;

protected:
    virtual void OnInit() = 0;
    // True when the command was handled.
    virtual bool OnCommand(int id, int code) = 0;
    virtual void OnNotify(const NMHDR&) {}
    // An owner-drawn control's look; true when drawn.
    virtual bool OnDrawItem(const DRAWITEMSTRUCT&) { return false; }
    virtual void OnTimer(UINT_PTR) {}
    // A horizontal trackbar or scroll bar of the dialog moved.
    virtual void OnHScroll(HWND /*control*/) {}
    // The client area's new size (a dialog with a sizing frame).
    virtual void OnSize(int /*width*/, int /*height*/) {}
    // A static control's colours; the brush of its background, null for the default.
    virtual HBRUSH OnCtlColorStatic(HDC, HWND) { return nullptr; }
    // Any other message (a registered one, say); true when handled.
    virtual bool OnOtherMessage(UINT /*message*/, WPARAM, LPARAM) { return false; }
    void End(INT_PTR result);
    // The window is not made smaller than this (zero: no limit).
    void SetMinTrackSize(SIZE size) { m_minTrack = size; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    HWND m_dialog = nullptr;
    bool m_modeless = false;
    INT_PTR m_result = 0;
    SIZE m_minTrack{};
};
