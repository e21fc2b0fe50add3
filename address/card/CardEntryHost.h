#pragma once
// CCardEntryHost: the address card. It stacks the pages of its layout from
// top to bottom, shows one record in them, writes an edited item back to
// that record, and follows the changes other views make.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "address/card/CardContainer.h"
#include "address/card/core/CardPageList.h"
#include "services/records/RecordChange.h"
#include "uilib/dialog/QxDialog.h"

class CCardChild;
class CCardTab;
class IGreetingPanel;

class CCardEntryHost : public CQxDialog, public CCardContainer, public IRecordChangeListener {
public:
    static constexpr UINT kTemplateId = 1015;
    // Sent to the parent when the card's size changed (wParam 1, lParam:
    // the width changed too).
    static constexpr UINT kMsgContentSized = WM_USER + 17;
    // Sent to the parent when a control of the card got the focus (lParam:
    // the control), so that a scrolled card brings it into view.
    static constexpr UINT kMsgShowControl = WM_USER + 19;
    static constexpr DWORD kMsgNotADate = 0x0F80025C;
    static constexpr DWORD kMsgPageFailed = 0x0F800001;
    static constexpr UINT kMsgRebuildPages = WM_USER + 13;
    // wParam bit of kMsgRebuildPages: lParam is the new text size.
    static constexpr WPARAM kRebuildFontSize = 2;
    static constexpr UINT kPageSetMenuId = 1090;
    // Posted to the card after the focus left a name typed without a blank
    // between family and given name: the tip is shown once the move is done.
    static constexpr UINT kMsgNameSpacingTip = WM_USER + 21;
    // The address pages' postal-code buttons.
    static constexpr int kFirstPostalButton = 16394, kLastPostalButton = 16398;
    // The code of the entry helper's message (WM_USER+14) that tells the
    // pages its switches changed.
    static constexpr WPARAM kEntryHelperSwitched = 101;

    // Whether the open address book has unsaved changes. The main window
    // knows; the card asks through this probe. Without one the book counts
    // as changed.
    using BookChangedProbe = bool (*)();
    static void SetBookChangedProbe(BookChangedProbe probe);
    static bool BookChanged();
    // The card docked beside the list (not a floating one nor one of a fixed
    // layout), while it exists.
    static CCardEntryHost* DockedCard();

    explicit CCardEntryHost(bool floating, int fixedLayout = 0);
    ~CCardEntryHost() override;

    // The layout the user last chose with カード切替.
    static constexpr int kStoredLayout = 0;
    // Makes the card as a child of parent with the pages of the layout and
    // shows the engine's current record.
    bool CreateCard(CFwWnd* parent, int layout = kStoredLayout);
    // The same card of the stored layout made while the program is idle: the
    // window now, hidden and without pages, then one page a MakeNextPiece
    // call and last the record shown, so that input never waits for the
    // whole card. FinishPieces makes what is left at once (the card is
    // about to be shown). Until then the card follows no record changes:
    // the last piece reads the current record.
    bool CreateCardInPieces(CFwWnd* parent);
    // False once the card is whole.
    bool MakeNextPiece();
    void FinishPieces();
    bool IsWhole() const { return !m_inPieces; }
    // The sets of extra pages shown (the card's page-set menu), before the
    // card is made.
    void SetPageSets(unsigned flags) { m_pageSets = flags; }
    unsigned PageSets() const { return m_pageSets; }
    // Shows other page sets: the pages are made again once the message
    // that asked has been handled.
    void ChangePageSets(unsigned flags);
    // The page-set menu, below the button that drops it.
    void DropPageSetMenu(HWND button);
    bool JointNamesShown() const { return m_jointNamesShown; }
    void ShowJointNames(bool shown);
    // Makes the pages of the layout again and shows the record in them.
    void RebuildPages();
    // The card's text size in points (the text-size menu of the name page),
    // and a new one: the pages are made again in it; it is kept for the next
    // run. The floating card and a fixed-layout card draw their pages at 9
    // whatever the size.
    int FontSize() const { return m_fontSize; }
    void ChangeFontSize(int points);
    // Asks the card for a new text size once the asking message is handled
    // (the page that asks is made again).
    static void PostFontSize(HWND card, int points);

    // The first year the send/receive pages show (kept while the card lives).
    int MimaiYear() const { return m_mimaiYear; }
    void SetMimaiYear(int year) { m_mimaiYear = year; }

    // The greeting panel that hosts the card, when one does, is told here
    // to show the year for reference (true) or the 送受記録 button (false)
    // below the greeting; without a panel the request goes nowhere.
    using ReferenceSwitch = std::function<void(bool reference)>;
    void SetReferenceSwitch(ReferenceSwitch change) { m_referenceSwitch = std::move(change); }
    void ShowGreetingReference(bool reference)
    {
        if (m_referenceSwitch)
            m_referenceSwitch(reference);
    }

    // The greeting panel that hosts the card (null for other cards).
    void SetGreetingPanel(IGreetingPanel* panel) { m_greetingPanel = panel; }
    IGreetingPanel* GreetingPanel() const { return m_greetingPanel; }
    // A card of a fixed layout shows another: its pages are made again once
    // the message that asked has been handled.
    void ChangeFixedLayout(int layout);

    // Shows a record in every page; false when the card has no pages.
    bool LoadRecord(int rid, bool keepTab);
    int RecordId() const { return m_rid; }
    bool IsReady() const { return m_ready; }
    // A candidate went into an address field while the place-name popup is
    // still narrowing it down: the field is written once the popup closes.
    void SetCommitDeferred(bool on) { m_commitDeferred = on; }
    bool IsCommitDeferred() const { return m_commitDeferred; }
    // Off while a page shows a record, so that showing arms no commit.
    void SetReady(bool ready) { m_ready = ready; }
    int Layout() const { return m_layout; }
    // The button カード切替: the stacked card and the tabbed card in turn;
    // the choice is kept for the next card and the next run.
    void SwitchLayout();
    bool IsFloating() const { return m_floating; }
    int AddressTab() const { return m_addressTab; }
    // Whether a page that edits the address tab's items (address, company,
    // contact) is shown.
    bool ShowsAddressPage() const;
    // Whether the focus is in the card.
    bool FocusIsInside() const;
    // The item whose control has the focus (or holds it); 0 for none.
    int FocusedItem() const;
    void SetAddressTab(int tab, bool reload);

    // Shows an item's text in its control (by the item's kind).
    void ShowItemText(int item, const std::u16string& text);
    // The control of an item on any page; null when no page shows it.
    HWND FindItemWindow(int item) const;
    // Writes an item of the shown record from the card and does what
    // follows a commit; the record the card shows may be made by it.
    // A print toggle or a joint person's item touches the name (below).
    void WriteItem(int item, const std::u16string& text);
    // The name written with a blank after it and back, so that the views
    // lay the addressee block out again; the card itself is not told.
    void TouchName();
    // A write of the shown record that is no item's (a send/receive mark, a
    // group): write gets the record and returns the one written, a new one
    // for the blank record, or -1 when the engine refused.
    std::int32_t WriteOutsideItems(const std::function<std::int32_t(std::int32_t rid)>& write);

    // After a page committed an item: a complete postal code fills the
    // address of its tab where none was typed, and the field to go on with
    // gets the focus.
    void OnItemCommitted(int item);

    // Focus handling the pages call.
    void RememberFocusItem(int item, bool force);
    void CommitOnLeave(int item);
    int LastFocusItem() const { return m_lastFocusItem; }
    // Enter walks to the next item; Escape closes a floating card.
    void OnEnter();
    void OnCancelKey();
    void MoveFocus(bool forward, bool skipMarks);

    // Writes what waits to be written (before the card shows another record
    // or goes).
    void FinishEdit();

    // The on-screen keyboard set up for an item that got the focus: the
    // keys its kind of text wants (digits and address symbols for a postal
    // code, mail symbols for an address, kana for names) and its name on
    // the item line. Nothing while the keyboard is closed.
    void PlaceKeyboardForItem(int item);
    // The same for a greeting, titled "ひと言".
    void PlaceKeyboardForGreeting(HWND comment);
    // A control got the focus: an open keyboard that types elsewhere is
    // placed on it (on its item, or as on a greeting).
    void KeyboardFollowFocus(HWND control, int item);

    const std::vector<CardPageEntry>& Pages() const { return m_pageIds; }
    // A page of the card, or the page the tabbed page shows now.
    CCardChild* PageOf(int templateId) const;
    CCardTab* TabPage() const;

    // IRecordChangeListener
    void OnRecordChange(int code, const RecordChange& change) override;
    void OnRefreshAll() override;
    void OnCreatingRecord(bool begin) override { m_rememberText = !begin; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { OnEnter(); }
    void OnCancel() override { OnCancelKey(); }

    // CCardContainer: the name page's button, the focused item (the name
    // before any), ＜前/次＞ along the items, and the name's reading.
    HWND ContainerWindow() const override { return m_hWnd; }
    HWND KeyboardButton() const override;
    void PlaceKeyboardForFocus() override;
    void MoveToField(bool previous) override;
    void KeyTyped(const KanaKeyPress& press) override;

private:
    bool m_commitDeferred = false;
    struct Page {
        CardPageEntry entry;
        std::unique_ptr<CCardChild> page;
        std::unique_ptr<CCardTab> tab;  // the tabbed page instead
        HWND Window() const;
        void Load(int rid) const;
        void Destroy();
        HWND ShownPageWindow() const;
    };
    void LayOutPages(int layout);
    // The pages of m_pageIds from m_nextPage on, then the card sized to them.
    void FinishLayingOutPages();
    void AddNextPage();
    void ReadCurrentRecord();
    // Follows the record changes and shows the current record.
    void StartShowing();
    bool AddPage(const CardPageEntry& entry, bool load);
    void FitToPages(bool widthChanged);
    void BroadcastToPages(UINT msg, WPARAM wParam, LPARAM lParam);
    void ShowMessageLocked(DWORD code);
    // The address of the postal code filled in; the field to go on with
    // gets the focus.
    void FillAddressFromCode(int postalItem, bool offerChoice);
    // Shows again what a postal fill wrote, the caret at the end of each field.
    void ShowFilledItems(std::initializer_list<int> items);
    CardPageContext PageContext() const;
    int PageFontSize() const { return m_floating || m_fixedLayout ? 9 : m_fontSize; }

    bool m_floating;
    int m_fixedLayout;
    int m_layout = 1;
    int m_fontSize = 9;
    int m_rid = 0;
    int m_addressTab = 11;
    unsigned m_pageSets = 0;
    bool m_jointNamesShown = false;
    int m_mimaiYear = 0;
    ReferenceSwitch m_referenceSwitch;
    IGreetingPanel* m_greetingPanel = nullptr;
    bool m_ready = false;
    bool m_rememberText = true;
    int m_lastFocusItem = 0;
    std::u16string m_rememberedText;
    // An address line was written: leaving it fills the tab's postal code.
    bool m_addressTyped = false;
    // A postal code was written and its address is not filled yet: leaving
    // it offers the places where several fit.
    bool m_postalTyped = false;
    std::vector<Page> m_pages;
    std::vector<CardPageEntry> m_pageIds;
    size_t m_nextPage = 0;
    bool m_inPieces = false;
};
