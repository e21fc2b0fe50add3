#pragma once
// A page of a formatting dialog: a child dialog that any tab host can show,
// showing and editing its owner's working values; and the placing of pages
// in a tab control's display area.
#include <windows.h>

#include <initializer_list>
#include <vector>

class CFormatPage {
public:
    explicit CFormatPage(UINT templateId) : m_templateId(templateId) {}
    virtual ~CFormatPage() = default;
    CFormatPage(const CFormatPage&) = delete;
    CFormatPage& operator=(const CFormatPage&) = delete;

    HWND Create(HWND parent);
    HWND Window() const { return m_window; }
    // Shows the owner's values.
    virtual void Refresh() = 0;

protected:
    // Before the first Refresh: fill lists, set captions.
    virtual void OnInit() {}
    virtual void OnCommand(int id, int code) = 0;
    virtual void OnTimer(UINT_PTR) {}
    // Owner-drawn controls; true when drawn.
    virtual bool OnDrawItem(const DRAWITEMSTRUCT&) { return false; }
    // The window is going.
    virtual void OnDestroy() {}
    HWND m_window = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    UINT m_templateId;
};

// A check box or radio button of a page or dialog.
inline bool Checked(HWND window, int id) { return ::IsDlgButtonChecked(window, id) == BST_CHECKED; }
inline void Check(HWND window, int id, bool on) { ::CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The tab control's entries.
void InsertTabs(HWND tab, std::initializer_list<const wchar_t*> names);
// The display area of the dialog's tab control, in the dialog's client
// coordinates: where its pages go.
RECT TabDisplayArea(HWND dialog, int tabId);
// Shows pages[index] in the display area of the dialog's tab control and
// hides the others.
void ShowTabPage(HWND dialog, int tabId, const std::vector<CFormatPage*>& pages, int index);
// The index a tab control's selection change chose, -1 for another notice.
int SelectedTab(LPARAM notice, int tabId);
