#pragma once
// CEntryHelper: the one entry helper of the program. While a registered
// address or name field has the focus it watches the field's keys and
// input-method messages through two thread hooks, reads the reading of what
// is being composed and drives the place-name or the personal-name popup.
// Keys the visible popup uses never reach the field; a chosen candidate goes
// in at the caret and the field's page hears of it (kMsgEntryHelper, 100).
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "address/assist/core/EntryRequest.h"

class CCandidatePopup;

// The protocol between the helper, its popups and the pages (wParam a code).
inline constexpr UINT kMsgEntryHelper = WM_USER + 14;
enum EntryHelperCode : int {
    kEntryCompositionEnded = 1,
    kEntryConverting = 2,
    kEntryHide = 3,
    kEntryClear = 4,
    kEntryStart = 5,     // lParam: const std::u16string* (the field's text)
    kEntryUpdate = 6,    // lParam: const qn::assist::CandidateRequest*
    kEntrySearch = 7,    // lParam: const qn::assist::CandidateRequest*
    kEntryKey = 8,       // lParam: the virtual-key code
    kEntryInserted = 100,  // to the page; lParam: const CandidateChoice*
    kEntryReactivate = 102,  // posted to the page; lParam: the field
    kEntryClosed = 103,  // to the page; lParam: the field's control id
};

enum EntryKind : int { kEntryAddress = 1, kEntryName = 2, kEntrySenderAddress = 3, kEntrySenderName = 4 };

// What the page is told when a candidate went into one of its fields. The
// texts stay UTF-16: a name such as 𠮷田 has no code page 932 form.
struct CandidateChoice {
    int controlId = 0;
    std::u16string text;
    std::u16string reading;
    int flag = 0;  // 1: the popup is done, the next change does not reopen it
};

class CEntryHelper {
public:
    static CEntryHelper& Instance();
    CEntryHelper(const CEntryHelper&) = delete;
    CEntryHelper& operator=(const CEntryHelper&) = delete;
    ~CEntryHelper();

    // Reads the four switches again.
    void Initialize();
    int ActivateField(HWND field, int kind, std::int32_t value);
    int ActivateAndRefresh(HWND field, int kind, std::int32_t value);
    int DeactivateField(HWND field);
    void ForgetFieldsOf(HWND window);
    void OnFieldTextChanged(HWND field);
    // A page's key filter: false when the key went to the popup and the page
    // is to drop it.
    bool ShouldPassMessage(HWND page, const MSG* msg);
    void SetKindEnabled(int kind, bool on);
    bool IsKindEnabled(int kind) const;
    bool IsPlacePopupVisible() const;
    bool IsNamePopupVisible() const;
    // 1 the focus is on the place popup's list, 2 on its close button, else 0.
    int GetPlacePopupFocus() const;
    void SetPopupFontSize(int points);
    int PopupFontSize() const { return m_fontSize; }

    // For the popups.
    void InsertCandidate(const std::u16string& text, const std::u16string& reading, int flag);
    LRESULT NotifyPopupClosed();
    POINT GetPopupPosition(HWND popup) const;
    bool GetCompositionText(std::u16string& out) const;
    void OnNameSizeToggle();
    HWND CurrentField() const { return m_current; }
    // The popup that serves the kind; null before its first use.
    CCandidatePopup* Popup(int kind) const { return PopupOf(kind); }
    std::int32_t CurrentFieldValue() const;

    // The hooks' work (public for the hook procedures).
    LRESULT OnHookKey(WPARAM vk);
    void OnCallWndMessage(const CWPSTRUCT& message);

private:
    CEntryHelper();
    struct Field {
        int kind = 0;
        std::int32_t value = 0;
    };
    CCandidatePopup* PopupOf(int kind) const;
    CCandidatePopup* GetPopup(int kind);
    bool IsVisible(const CCandidatePopup* popup) const;
    const Field* CurrentEntry() const;
    std::u16string SearchTextOf(HWND field) const;
    // restart: a visible popup searches from the text again instead of narrowing.
    void RefreshPopup(bool restart = false);
    LRESULT Send(CCandidatePopup* popup, int code, LPARAM lParam) const;
    void InstallHooks();
    void RemoveHooks();
    void DestroyPopups(int which);

    HWND m_current = nullptr;
    std::map<HWND, Field> m_fields;
    std::unique_ptr<CCandidatePopup> m_placePopup;
    std::unique_ptr<CCandidatePopup> m_namePopup;
    bool m_recreatePlace = false, m_recreateName = false;
    int m_fontSize = 9;
    bool m_enabled[5] = {};
    bool m_skipChange = false;
};

// The keyboard hook of the thread that owns the watched field's page: offers
// each key press to the visible popup and passes every event on.
LRESULT CALLBACK InputAssistKeyboardProc(int code, WPARAM wParam, LPARAM lParam);
