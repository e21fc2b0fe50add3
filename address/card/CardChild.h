#pragma once
// CCardChild: one page of the address card, a small dialog whose control
// ids are the ids of the record items it edits. A page writes an edited
// item back 500 ms after the last change or at once when the item loses the
// focus, shows the items of a record, and hands focus changes to its card.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CCardEntryHost;
class CCardTab;

class CCardChild : public CQxDialog {
public:
    static constexpr UINT_PTR kCommitTimer = 1;
    static constexpr UINT kCommitDelayMs = 500;
    // Messages the card sends its pages.
    static constexpr UINT kMsgEngineEvent = WM_USER + 4;   // wParam: a change code
    static constexpr UINT kMsgItemChanged = WM_USER + 6;   // wParam: item, lParam: what changed
    static constexpr UINT kMsgAddressTab = WM_USER + 7;    // wParam: tab, lParam: reload
    static constexpr UINT kMsgPagesRebuilt = WM_USER + 10;
    // The on-screen keyboard typed into a page's control (wParam
    // kKeyboardTypedName: into the name, lParam the const KanaKeyPress*).
    static constexpr UINT kMsgKeyboardTyped = WM_USER + 12;
    static constexpr WPARAM kKeyboardTypedName = 1;
    // The page's button that opens and closes the on-screen keyboard.
    static constexpr int kKeyboardButton = 16693;
    // An item lost or got the focus (wParam: item); handled once the focus
    // has arrived where it went, so that the card knows whether it kept it,
    // and in the order the two happened.
    static constexpr UINT kMsgFocusLeft = WM_APP + 62;
    static constexpr UINT kMsgFocusArrived = WM_APP + 63;

    // The pages show, hide, enable and move their items as windows (rows that
    // come and go, print toggles, the postal button): they keep them windows
    // in every dialog mode, where other dialogs may draw theirs themselves.
    CCardChild() { m_wDialogOptions |= kDialogNoWindowless; }

    // Makes the page's window from its template as a child of the card.
    virtual bool CreatePage(int templateId, CCardEntryHost* container);
    // Shows the items of a record; the default shows the page's own list.
    virtual bool LoadRecord(int rid);

    // A page of the tabbed page is made inside it (or inside the page
    // that hosts it), not on the card; set before CreatePage.
    void SetOwningTab(CCardTab* tab, CFwWnd* parent)
    {
        m_owningTab = tab;
        m_parent = parent;
    }
    CCardTab* OwningTab() const { return m_owningTab; }

    int TemplateId() const { return m_templateId; }
    CCardEntryHost* Container() const { return m_container; }
    void SetFontSize(int points) { m_fontSize = points; }
    int FontSize() const { return m_fontSize; }

    // Arms the commit of an item 500 ms from now (replacing a running one).
    void StartCommitTimer(int item);
    // Writes the item's control text to the card's record now (a page
    // whose own fields wait on the same pause writes those itself).
    virtual void CommitItem(int item);
    // Writes a pending commit of this page's item at once.
    void CommitPendingNow(int item);
    // Shows the items of the record in this page's controls.
    void ShowItems(int rid, const std::vector<int>& items);

    // The pending commit of all pages (at most one item waits at a time).
    static bool IsCommitPending();
    static int PendingItem();
    // Runs a main window command (a dialog the page's button opens).
    void SendMainFrameCommand(UINT command) const;

    // Writes whatever waits, on whichever page armed it.
    static void FlushPendingCommit();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    // Ctrl+Tab in a page of the tabbed page shows the next tab.
    BOOL PreTranslateKey(MSG* msg) override;
    // An item control got or lost the focus.
    virtual void OnItemFocus(int item);
    virtual void OnItemFocusLost(int item);
    // A print toggle was clicked: it now shows checked or not.
    void OnPrintToggle(int item, bool checked);

private:
    void OnTextChanged(int item, int expectedKind);
    // A candidate went into a field, or the helper asks to watch one anew.
    void OnEntryHelperNotice(int code, LPARAM lParam);
    void FillChoiceControl(int item, HWND combo);

    int m_templateId = 0;
    CCardEntryHost* m_container = nullptr;
    CCardTab* m_owningTab = nullptr;
    CFwWnd* m_parent = nullptr;
    int m_fontSize = 9;
    bool m_initialised = false;
    bool m_destroyed = false;
};

// The text of an item control (the edit text of a choice control).
std::u16string ItemControlText(HWND control);
void SetItemControlText(HWND control, const std::u16string& text);
bool IsItemId(int id);
// Holds an item control to the length the engine keeps of the item.
void LimitItemLength(HWND control, int item);
// The control's id becomes the item's (a page showing another tab or person).
void RenumberItemControl(HWND control, int item);
