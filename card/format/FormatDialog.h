#pragma once
// The frame of the formatting dialogs with pages in a tab control: modal or
// not, OK, Cancel, the preview box and the tab switch; a dialog that cannot
// start ends with 3 and keeps the code to show.
#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "card/format/FormatPage.h"

// The dialog's place kept in its profile (x, y; -1 for none).
template <typename Profile>
void PlaceFromProfile(HWND dialog, const Profile& profile) {
    if (profile.x != -1 && profile.y != -1)
        ::SetWindowPos(dialog, nullptr, profile.x, profile.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
template <typename Profile>
void KeepPlaceInProfile(HWND dialog, Profile& profile) {
    RECT rc{};
    if (::GetWindowRect(dialog, &rc)) {
        profile.x = rc.left;
        profile.y = rc.top;
        profile.Save();
    }
}

class CFormatDialog {
public:
    static constexpr int kPreview = 9173;
    static constexpr INT_PTR kPendingError = 3;

    CFormatDialog(UINT templateId, int tabId, int previewId = kPreview)
        : m_templateId(templateId), m_tabId(tabId), m_previewId(previewId) {}
    virtual ~CFormatDialog() = default;
    CFormatDialog(const CFormatDialog&) = delete;
    CFormatDialog& operator=(const CFormatDialog&) = delete;

    INT_PTR DoModal(HWND owner);
    // The same dialog without a modal loop; Result() tells how it ended.
    HWND Create(HWND owner);
    HWND Window() const { return m_window; }
    INT_PTR Result() const { return m_result; }
    std::uint32_t PendingError() const { return m_pendingError; }

protected:
    // False ends the dialog with the pending error.
    virtual bool OnInit() = 0;
    virtual void OnTab(int index) = 0;
    virtual void OnPreview(bool on) = 0;
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
    // The window is still there: its place can be kept.
    virtual void OnDestroy() {}
    // The dialog's own other controls; true when handled.
    virtual bool OnControl(int /*id*/, int /*code*/) { return false; }
    void Finish(INT_PTR result);
    // Destroys a dialog left open; derived dialogs call it in their
    // destructors, while their pages and values still exist.
    void Close();
    // The preview box as the profile keeps it, the pages made, the first
    // shown and the dialog at its kept place; returns the preview state.
    template <typename Profile>
    bool StartPages(const Profile& profile, std::initializer_list<CFormatPage*> pages) {
        const bool preview = profile.preview != 0;
        ::CheckDlgButton(m_window, m_previewId, preview ? BST_CHECKED : BST_UNCHECKED);
        for (CFormatPage* page : pages)
            page->Create(m_window);
        OnTab(0);
        PlaceFromProfile(m_window, profile);
        return preview;
    }
    void Fail(std::uint32_t code) {
        m_pendingError = code;
        Finish(kPendingError);
    }
    HWND m_window = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    UINT m_templateId;
    int m_tabId;
    int m_previewId;
    bool m_modal = false;
    INT_PTR m_result = 0;
    std::uint32_t m_pendingError = 0;
};
