#include "address/card/CardEntryHost.h"

#include <algorithm>

#include "address/card/CardChild.h"
#include "address/card/CardChoiceProfile.h"
#include "address/card/CardPageTable.h"
#include "address/card/CardTab.h"
#include "address/card/CardTmplGuide.h"
#include "address/card/CardTmplHitokoto.h"
#include "address/card/CardTmplJusyoBase.h"
#include "services/records/AddressUndo.h"
#include "address/card/core/CardRules.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/NameSpacingTipDialog.h"
#include "address/assist/PostalRecordFill.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// What a page hears of an item that changed (WM_USER+6).
enum ItemChangeType : LPARAM {
    kChangedContact = 1,
    kChangedOwnPage = 2,
    kChangedMimaiMark = 3,
    kChangedMimaiComment = 4,
    kChangedDate = 5,
    kChangedNoControl = 6,
    kChangedName = 7,
    kChangedContactButtons = 8,
};

CCardEntryHost::BookChangedProbe g_bookChangedProbe = nullptr;
CCardEntryHost* g_dockedCard = nullptr;

int ScreenFontSize()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return CardFontSizeForDpi(dpi);
}

bool IsContactRole(int role) { return role >= kRolePhone && role <= kRoleLastContact; }

// A print toggle, or a joint person's name or honorific (items 18-29, the
// engine's 連名1-4): the addressee block is laid out again from the name.
bool ChangesTheAddresseeBlock(int item) { return IsPrintToggleItem(item) || (item >= 18 && item <= 29); }
}  // namespace

HWND CCardEntryHost::Page::Window() const
{
    return tab ? tab->m_hWnd : page ? page->m_hWnd : nullptr;
}

HWND CCardEntryHost::Page::ShownPageWindow() const
{
    if (!tab)
        return page ? page->m_hWnd : nullptr;
    return tab->ShownPage() ? tab->ShownPage()->m_hWnd : nullptr;
}

void CCardEntryHost::Page::Load(int rid) const
{
    if (tab)
        tab->LoadRecord(rid);
    else if (page)
        page->LoadRecord(rid);
}

void CCardEntryHost::Page::Destroy()
{
    if (Window())
        ::DestroyWindow(Window());
}

CCardEntryHost::CCardEntryHost(bool floating, int fixedLayout)
    : CCardContainer(L"住所録ｶｰﾄﾞ"), m_floating(floating), m_fixedLayout(fixedLayout)
{
}

CCardEntryHost::~CCardEntryHost() { RemoveRecordChangeListener(this); }

bool CCardEntryHost::CreateCard(CFwWnd* parent, int layout)
{
    if (layout == kStoredLayout)
        layout = StoredCardChoice(CCardChoiceProfile::kCardLayout) == 2 ? 2 : 1;
    m_layout = m_fixedLayout ? m_fixedLayout : layout;
    return Create(kTemplateId, parent) != FALSE;
}

bool CCardEntryHost::CreateCardInPieces(CFwWnd* parent)
{
    m_inPieces = true;
    return CreateCard(parent);
}

bool CCardEntryHost::MakeNextPiece()
{
    if (!m_inPieces)
        return false;
    if (m_nextPage < m_pageIds.size())
        AddNextPage();
    else
        FinishPieces();
    return true;
}

void CCardEntryHost::FinishPieces()
{
    if (!m_inPieces)
        return;
    m_inPieces = false;
    // The record shown may have moved since the first piece, and with it
    // the pages its address tab wants.
    ReadCurrentRecord();
    if (BuildPageList(m_layout, PageContext()) != m_pageIds) {
        for (Page& p : m_pages)
            p.Destroy();
        m_pages.clear();
        LayOutPages(m_layout);
    } else {
        FinishLayingOutPages();
    }
    StartShowing();
}

void CCardEntryHost::ReadCurrentRecord()
{
    m_rid = GetCurrentRecordId();
    m_addressTab = GetRecordDestinationTab(m_rid);
}

BOOL CCardEntryHost::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    const int stored = UsableStoredFontSize(
        StoredCardChoice(CCardChoiceProfile::kCardLayout, CCardChoiceProfile::kCardFontSizeItem));
    m_fontSize = stored ? stored : ScreenFontSize();
    ::ShowWindow(m_hWnd, SW_HIDE);
    ReadCurrentRecord();
    if (m_inPieces) {
        // The pages come one a MakeNextPiece call.
        m_pageIds = BuildPageList(m_layout, PageContext());
        m_nextPage = 0;
        return FALSE;
    }
    LayOutPages(m_layout);
    StartShowing();
    return FALSE;
}

void CCardEntryHost::StartShowing()
{
    AddRecordChangeListener(this);
    if (!m_floating && !m_fixedLayout)
        g_dockedCard = this;
    LoadRecord(m_rid, false);
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    if (HWND name = FindItemWindow(kItemName); name && m_floating)
        ::SetFocus(name);
}

CardPageContext CCardEntryHost::PageContext() const
{
    CardPageContext c;
    c.floating = m_floating;
    c.addressTab = ADL_ChkExistAddrTab(m_addressTab) ? m_addressTab : kTabHome;
    c.tabHasCompany = ADL_GetAddrExistKaisya(c.addressTab) > 0;
    c.jointNamesShown = m_jointNamesShown;
    c.pageSets = m_pageSets;
    c.destinationHasCompany = ADL_GetAddrExistKaisya(GetRecordDestinationTab(m_rid)) > 0;
    return c;
}

void CCardEntryHost::LayOutPages(int layout)
{
    const bool wasReady = m_ready;
    m_ready = false;
    m_pageIds = BuildPageList(layout, PageContext());
    m_nextPage = 0;
    FinishLayingOutPages();
    m_ready = wasReady;
}

void CCardEntryHost::FinishLayingOutPages()
{
    while (m_nextPage < m_pageIds.size())
        AddNextPage();
    // Sized once for the whole stack: each resize lays out the pane again.
    if (!m_pages.empty())
        FitToPages(true);
}

void CCardEntryHost::AddNextPage()
{
    const CardPageEntry& entry = m_pageIds[m_nextPage++];
    // Pages this build has no template for are left out of the stack.
    HINSTANCE instance = nullptr;
    if (!FindTemplate(MAKEINTRESOURCEA(entry.templateId), &instance))
        return;
    if (!AddPage(entry, false))
        ShowMessageLocked(kMsgPageFailed);
}

bool CCardEntryHost::AddPage(const CardPageEntry& entry, bool load)
{
    int top = 0;
    if (!m_pages.empty()) {
        RECT last{};
        ::GetWindowRect(m_pages.back().Window(), &last);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&last), 2);
        top = last.bottom;
    }
    Page added{entry, nullptr, nullptr};
    if (entry.kind == kPageTabbed) {
        added.tab = std::make_unique<CCardTab>();
        if (!added.tab->CreateTab(this, PageFontSize()))
            return false;
    } else if (entry.kind == kPageSingle) {
        added.page = CreateCardPage(entry.templateId);
        // The title strip keeps its size whatever the card's text size.
        if (entry.templateId != CCardTmplGuide::kTemplateId)
            added.page->SetFontSize(PageFontSize());
        if (!added.page->CreatePage(entry.templateId, this))
            return false;
    } else {
        return true;
    }
    ::SetWindowPos(added.Window(), nullptr, 0, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pages.push_back(std::move(added));
    if (load) {
        FitToPages(true);
        m_pages.back().Load(m_rid);
        ::ShowWindow(m_pages.back().Window(), SW_SHOWNA);
    }
    return true;
}

void CCardEntryHost::FitToPages(bool widthChanged)
{
    RECT all{0, 0, 1, 1};
    for (const Page& p : m_pages) {
        RECT r{};
        ::GetWindowRect(p.Window(), &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        ::UnionRect(&all, &all, &r);
    }
    const int height = all.bottom + (m_floating ? 3 : 0);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, all.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageW(parent, kMsgContentSized, 1, widthChanged ? 1 : 0);
}

CCardChild* CCardEntryHost::PageOf(int templateId) const
{
    for (const Page& p : m_pages) {
        if (p.page && p.entry.templateId == templateId)
            return p.page.get();
        if (p.tab && p.tab->ShownPage() && p.tab->ShownPage()->TemplateId() == templateId)
            return p.tab->ShownPage();
    }
    return nullptr;
}

bool CCardEntryHost::ShowsAddressPage() const
{
    for (const Page& p : m_pages) {
        CCardChild* page = p.page ? p.page.get() : p.tab ? p.tab->ShownPage() : nullptr;
        if (dynamic_cast<CCardTmplJusyoBase*>(page))
            return true;
    }
    return false;
}

CCardTab* CCardEntryHost::TabPage() const
{
    for (const Page& p : m_pages)
        if (p.tab)
            return p.tab.get();
    return nullptr;
}

HWND CCardEntryHost::FindItemWindow(int item) const
{
    for (const Page& p : m_pages)
        if (HWND control = ::GetDlgItem(p.ShownPageWindow(), item))
            return control;
    return nullptr;
}

void CCardEntryHost::BroadcastToPages(UINT msg, WPARAM wParam, LPARAM lParam)
{
    for (const Page& p : m_pages)
        ::SendMessageW(p.Window(), msg, wParam, lParam);
}

bool CCardEntryHost::FocusIsInside() const
{
    HWND focus = ::GetFocus();
    return focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

int CCardEntryHost::FocusedItem() const
{
    for (HWND window = ::GetFocus(); window && window != m_hWnd; window = ::GetParent(window)) {
        const int item = ::GetDlgCtrlID(window);
        if (item > 0 && FindItemWindow(item) == window)
            return item;
    }
    return 0;
}

void CCardEntryHost::ShowMessageLocked(DWORD code)
{
    SetModalLock(TRUE);
    ShowMessageCode(code);
    SetModalLock(FALSE);
}

void CCardEntryHost::FinishEdit()
{
    CCardChild::FlushPendingCommit();
    if (m_lastFocusItem && FocusIsInside())
        CommitOnLeave(m_lastFocusItem);
}

bool CCardEntryHost::LoadRecord(int rid, bool keepTab)
{
    // An edit belongs to the record it was typed into. Typing into the
    // blank record makes a record as it is written: asked to show the blank
    // record again, the card goes on with the one the typing made, or what
    // is typed next would start another.
    if (m_ready) {
        const int shown = m_rid;
        FinishEdit();
        if (rid == shown && m_rid != shown)
            rid = m_rid;
    }
    m_ready = false;
    m_rid = rid;
    m_addressTyped = m_postalTyped = false;
    if (!keepTab && !m_fixedLayout)
        SetAddressTab(GetRecordDestinationTab(rid), false);
    if (m_pages.empty())
        return false;
    for (const Page& p : m_pages) {
        p.Load(rid);
        if (!::IsWindowVisible(p.Window()))
            ::ShowWindow(p.Window(), SW_SHOWNA);
    }
    // The item with the focus now shows the new record's text.
    HWND focus = ::GetFocus();
    const int focused = focus && ::IsChild(m_hWnd, focus) ? ::GetDlgCtrlID(focus) : 0;
    RememberFocusItem(IsItemId(focused) && FindItemWindow(focused) == focus ? focused : m_lastFocusItem, true);
    m_ready = true;
    RefreshKeyboard();
    return true;
}

void CCardEntryHost::SetAddressTab(int tab, bool reload)
{
    if (tab == m_addressTab || tab <= 0)
        return;
    m_addressTab = tab;
    BroadcastToPages(CCardChild::kMsgAddressTab, static_cast<WPARAM>(tab), reload ? 1 : 0);
    // A tab with company items has the company page in the place of the joint names.
    if (m_hWnd && !m_pages.empty() && BuildPageList(m_layout, PageContext()) != m_pageIds)
        ::PostMessageW(m_hWnd, kMsgRebuildPages, 0, 0);
}

void CCardEntryHost::ShowItemText(int item, const std::u16string& text)
{
    const int kind = GetItemKind(item);
    if (kind == kKindOwnPage || kind == kKindMimaiMark || kind == kKindMimaiComment) {
        const LPARAM type = kind == kKindOwnPage ? kChangedOwnPage : kind == kKindMimaiMark ? kChangedMimaiMark
                                                                                            : kChangedMimaiComment;
        BroadcastToPages(CCardChild::kMsgItemChanged, static_cast<WPARAM>(item), type);
        return;
    }
    if (IsContactRole(GetItemRole(item)))
        BroadcastToPages(CCardChild::kMsgItemChanged, static_cast<WPARAM>(item), kChangedContact);
    HWND control = FindItemWindow(item);
    if (!control) {
        BroadcastToPages(CCardChild::kMsgItemChanged, static_cast<WPARAM>(item), kChangedNoControl);
        return;
    }
    // Showing a stored text is no edit: nothing is armed meanwhile.
    const bool wasReady = m_ready;
    m_ready = false;
    switch (kind) {
    case kKindText:
    case kKindChoice:
    case kKindNumber:
        SetItemControlText(control, text);
        break;
    case kKindDate:
        SetItemControlText(control, text);
        BroadcastToPages(CCardChild::kMsgItemChanged, static_cast<WPARAM>(item), kChangedDate);
        break;
    case kKindMark: {
        const std::wstring wide(text.begin(), text.end());
        if (GetItemRole(item) == kRolePrintToggle)
            ::SendMessageW(control, BM_SETCHECK, text.empty() ? BST_UNCHECKED : BST_CHECKED, 0);
        else
            ::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
        break;
    }
    default:
        break;
    }
    m_ready = wasReady;
}

void CCardEntryHost::WriteItem(int item, const std::u16string& text)
{
    // The record went away under the card (deleted in the list): the edit
    // has nowhere to go, and the card shows what is current now.
    if (m_rid != 0 && IsNullRecord(m_rid)) {
        ::PostMessageW(m_hWnd, WM_USER + 40, 0, 0);
        return;
    }
    BeginAddrUndoGroup();
    const int written = WriteRecordItem(m_rid, item, text, kOriginCard, this);
    const bool created = written > 0 && written != m_rid;
    if (written > 0)
        m_rid = written;
    // In the same undo step as the item.
    if (written > 0 && ChangesTheAddresseeBlock(item))
        TouchName();
    EndAddressUndoMode();
    // The record made now has its first date (the announcement went out
    // while the card still showed the blank record).
    if (created)
        BroadcastToPages(CCardChild::kMsgItemChanged, kItemLastUpdate, kChangedNoControl);
    if (written < 0 && FocusIsInside())
        ShowMessageLocked(ADL_GetLastError());
}

void CCardEntryHost::TouchName()
{
    const std::u16string name = GetRecordItemText(m_rid, kItemName);
    if (m_rid <= 0 || name.empty())
        return;
    ::HideCaret(nullptr);
    CAddrUndoScope undo;
    WriteRecordItem(m_rid, kItemName, name + u" ", kOriginOtherView, this);
    WriteRecordItem(m_rid, kItemName, name, kOriginOtherView, this);
    ::ShowCaret(nullptr);
}

std::int32_t CCardEntryHost::WriteOutsideItems(const std::function<std::int32_t(std::int32_t)>& write)
{
    if (m_rid != 0 && IsNullRecord(m_rid)) {
        ::PostMessageW(m_hWnd, WM_USER + 40, 0, 0);
        return -1;
    }
    const bool created = IsNullRecord(m_rid);
    if (created)
        AnnounceCreatingRecord(true);
    const std::int32_t written = write(m_rid);
    if (written > 0 && created) {
        m_rid = written;
        AnnounceRecordMadeByCard(written, this);
        BroadcastToPages(CCardChild::kMsgItemChanged, kItemLastUpdate, kChangedNoControl);
    } else if (created) {
        AnnounceCreatingRecord(false);
    }
    if (written < 0 && FocusIsInside())
        ShowMessageLocked(ADL_GetLastError());
    return written;
}

void CCardEntryHost::ChangePageSets(unsigned flags)
{
    if (flags == m_pageSets)
        return;
    m_pageSets = flags;
    ::PostMessageW(m_hWnd, kMsgRebuildPages, 0, 0);
}

void CCardEntryHost::ShowJointNames(bool shown)
{
    if (shown == m_jointNamesShown)
        return;
    m_jointNamesShown = shown;
    ::PostMessageW(m_hWnd, kMsgRebuildPages, 0, 0);
}

void CCardEntryHost::DropPageSetMenu(HWND button)
{
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kPageSetMenuId));
    if (!menu)
        return;
    HMENU popup = ::GetSubMenu(menu, 0);
    for (unsigned command = kCmdPageSetContact; command <= kCmdPageSetMultiple; ++command)
        ::CheckMenuItem(popup, command, MF_BYCOMMAND | (IsPageSetChecked(m_pageSets, command) ? MF_CHECKED : 0));
    RECT at{};
    ::GetWindowRect(button, &at);
    const UINT command = static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN,
                                                            at.left, at.bottom, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    if (command)
        ChangePageSets(ApplyPageSetCommand(m_pageSets, command));
}

void CCardEntryHost::RebuildPages()
{
    FinishEdit();
    // The focus goes back to the control of the same id on the new pages.
    HWND focus = ::GetFocus();
    const int focused = focus && FocusIsInside() ? ::GetDlgCtrlID(focus) : 0;
    m_ready = false;
    for (Page& p : m_pages)
        p.Destroy();
    m_pages.clear();
    LayOutPages(m_layout);
    LoadRecord(m_rid, true);
    BroadcastToPages(CCardChild::kMsgPagesRebuilt, 0, 0);
    if (focused)
        if (HWND control = FindItemWindow(focused))
            ::SetFocus(control);
    // The keyboard types into the new pages' fields; the new button shows it open.
    RefreshKeyboard();
}

void CCardEntryHost::ChangeFontSize(int points)
{
    if (points < kSmallestCardFontSize || points > kLargestCardFontSize || points == m_fontSize)
        return;
    m_fontSize = points;
    StoreCardChoice(CCardChoiceProfile::kCardLayout, points, CCardChoiceProfile::kCardFontSizeItem);
    ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    RebuildPages();
    ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CCardEntryHost::PostFontSize(HWND card, int points)
{
    if (card && points > 0)
        ::PostMessageW(card, kMsgRebuildPages, kRebuildFontSize, static_cast<LPARAM>(points));
}

void CCardEntryHost::SwitchLayout()
{
    if (m_fixedLayout)
        return;
    m_layout = m_layout == 1 ? 2 : 1;
    StoreCardChoice(CCardChoiceProfile::kCardLayout, m_layout);
    ::PostMessageW(m_hWnd, kMsgRebuildPages, 0, 0);
}

void CCardEntryHost::ChangeFixedLayout(int layout)
{
    if (!m_fixedLayout || layout == m_layout)
        return;
    m_fixedLayout = layout;
    m_layout = layout;
    ::PostMessageW(m_hWnd, kMsgRebuildPages, 0, 0);
}

void CCardEntryHost::SetBookChangedProbe(BookChangedProbe probe) { g_bookChangedProbe = probe; }

bool CCardEntryHost::BookChanged() { return !g_bookChangedProbe || g_bookChangedProbe(); }

CCardEntryHost* CCardEntryHost::DockedCard() { return g_dockedCard; }

void CCardEntryHost::RememberFocusItem(int item, bool force)
{
    HWND control = FindItemWindow(item);
    if (!control || (item == m_lastFocusItem && !force))
        return;
    m_lastFocusItem = item;
    if ((item == kItemName || item == kItemBirthday) && m_rememberText)
        m_rememberedText = ItemControlText(control);
    else if (GetItemKind(item) == kKindChoice)
        m_rememberedText = ItemControlText(control);
}

void CCardEntryHost::OnItemCommitted(int item)
{
    const int role = GetItemRole(item);
    if (role == kRoleAddress1 || role == kRoleAddress2)
        m_addressTyped = true;
    if (role != kRolePostalCode)
        return;
    // A code of one place fills at once; where several fit, the choice waits
    // until the field is left.
    m_postalTyped = true;
    FillAddressFromCode(item, false);
}

void CCardEntryHost::FillAddressFromCode(int postalItem, bool offerChoice)
{
    const int tab = ADL_GetAddrItem2Tab(postalItem);
    const int line1 = ADL_GetAddrTab2Item(tab, kRoleAddress1), line2 = ADL_GetAddrTab2Item(tab, kRoleAddress2);
    int focusItem = 0;
    switch (FillAddressFromPostalCode(m_rid, postalItem, kOriginOtherView, offerChoice)) {
    case kPostalFillAddress:
        ShowFilledItems({line1});
        focusItem = line1;
        break;
    case kPostalFillCompany:
        focusItem = ADL_GetAddrTab2Item(tab, kRoleCompany);
        ShowFilledItems({line1, line2, focusItem});
        break;
    default: return;
    }
    m_postalTyped = false;
    if (HWND field = FindItemWindow(focusItem))
        ::SetFocus(field);
}

void CCardEntryHost::ShowFilledItems(std::initializer_list<int> items)
{
    for (int item : items) {
        ShowItemText(item, GetRecordItemText(m_rid, item));
        if (HWND field = FindItemWindow(item))
            ::SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(::GetWindowTextLengthW(field)), -1);
    }
}

void CCardEntryHost::CommitOnLeave(int item)
{
    HWND control = FindItemWindow(item);
    if (!control)
        return;
    const int role = GetItemRole(item);
    // What was typed is done with: a fill that waited for a choice of place,
    // or the code of the address. Not when the focus went to a postal
    // button, which does its own lookup.
    HWND focus = ::GetFocus();
    const int to = focus ? ::GetDlgCtrlID(focus) : 0;
    if (to < kFirstPostalButton || to > kLastPostalButton) {
        if (role == kRolePostalCode && m_postalTyped) {
            m_postalTyped = false;
            FillAddressFromCode(item, true);
        } else if ((role == kRoleAddress1 || role == kRoleAddress2) && m_addressTyped) {
            m_addressTyped = false;
            const int tab = ADL_GetAddrItem2Tab(item);
            if (FillPostalCodeFromAddress(m_rid, tab, kOriginOtherView, true))
                ShowFilledItems({ADL_GetAddrTab2Item(tab, kRolePostalCode), ADL_GetAddrTab2Item(tab, kRoleAddress1),
                                 ADL_GetAddrTab2Item(tab, kRoleAddress2)});
        }
    }
    const bool inside = FocusIsInside();
    int groups = 0;
    const int kind = GetItemKind(item);
    const std::u16string text = ItemControlText(control);
    if (item == kItemName) {
        // Once per change, and only when the user moved on within the card.
        HWND focus = ::GetFocus();
        if (inside && focus != control && text != m_rememberedText && BookChanged()) {
            m_rememberedText = text;
            if (!CNameSpacingTipDialog::ShouldSkip(text))
                ::PostMessageW(m_hWnd, kMsgNameSpacingTip, 0, 0);
        }
    } else if (text != m_rememberedText && item == m_lastFocusItem) {
        // A typed date is written whether or not the book had changed:
        // only the choice lists wait for a changed book.
        if (kind == kKindChoice && !text.empty() && BookChanged()) {
            // A new text typed into a choice is offered next time.
            groups += BeginAddrUndoGroup() ? 1 : 0;
            ADL_SetListOneAuto(2, item, CSprString(text));
            m_rememberedText = text;
        } else if (kind == kKindDate) {
            groups += BeginAddrUndoGroup() ? 1 : 0;
            const int result = SetRecordDateItem(m_rid, item, text);
            if (result == kDateWritten)
                m_rememberedText = text;
            else if (inside)
                ShowMessageLocked(result == kDateNotADate ? kMsgNotADate : ADL_GetLastError());
        }
    }
    while (groups-- > 0)
        EndAddressUndoMode();
}

void CCardEntryHost::MoveFocus(bool forward, bool skipMarks)
{
    if (m_fixedLayout)
        return;
    HWND start = ::GetFocus();
    if (!start || !::IsChild(m_hWnd, start))
        return;
    // The edit inside a choice box stands for the box.
    if (!IsItemId(::GetDlgCtrlID(start)) && IsItemId(::GetDlgCtrlID(::GetParent(start))))
        start = ::GetParent(start);
    HWND at = start;
    for (int guard = 0; guard < 512; ++guard) {
        at = ::GetNextDlgTabItem(m_hWnd, at, forward ? FALSE : TRUE);
        if (!at || at == start)
            return;
        const int id = ::GetDlgCtrlID(at);
        // The greetings of the greeting pages are stops too.
        const bool greeting =
            id >= CCardTmplHitokoto::kFirstComment && id <= CCardTmplHitokoto::kLastComment && ::IsWindowEnabled(at);
        if (greeting || (IsItemId(id) && !(skipMarks && GetItemKind(id) == kKindMark))) {
            ::SetFocus(at);
            return;
        }
    }
}

void CCardEntryHost::OnEnter() { MoveFocus(true, false); }

HWND CCardEntryHost::KeyboardButton() const
{
    // A card of a fixed layout has no keyboard of its own (the greeting
    // page's button opens the page's).
    return m_fixedLayout ? nullptr : FindItemWindow(CCardChild::kKeyboardButton);
}

void CCardEntryHost::PlaceKeyboardForFocus()
{
    HWND focus = ::GetFocus();
    const int id = focus && ::IsChild(m_hWnd, focus) ? ::GetDlgCtrlID(focus) : 0;
    HWND field = focus;
    if (id >= CCardTmplHitokoto::kFirstComment && id <= CCardTmplHitokoto::kLastComment && ::IsWindowEnabled(focus)) {
        PlaceKeyboardForGreeting(focus);
    } else {
        // Before any item had the focus the keyboard starts on the name.
        const int item = m_lastFocusItem && FindItemWindow(m_lastFocusItem) ? m_lastFocusItem : kItemName;
        PlaceKeyboardForItem(item);
        field = FindItemWindow(item);
        if (field && !::IsChild(field, focus) && field != focus)
            ::SetFocus(field);
    }
    // The strip took room from the card: the field stays in sight.
    if (HWND parent = ::GetParent(m_hWnd); parent && field)
        ::SendMessageW(parent, kMsgShowControl, 0, reinterpret_cast<LPARAM>(field));
}

void CCardEntryHost::PlaceKeyboardForItem(int item)
{
    HWND control = FindItemWindow(item);
    if (!control || !m_keyboard.IsOpen())
        return;
    int inputMode = 0, role = 0, kind = 0;
    if (!GetItemDefInt(item, kDefInputMode, inputMode) || !GetItemDefInt(item, kDefRole, role) ||
        !GetItemDefInt(item, kDefKind, kind) || kind == kKindMark)
        return;
    std::u16string name;
    GetItemDefText(item, kDefGroupLabel, name);
    const CardKeyboardKeys keys = CardKeyboardKeysFor(role, kind, ItemControlText(control).empty());
    m_keyboard.Place(control, keys.panel, inputMode, keys.keyFlags, std::wstring(name.begin(), name.end()));
}

void CCardEntryHost::KeyboardFollowFocus(HWND control, int item)
{
    if (!control || !m_keyboard.IsOpen() || KeyboardTypesInto(control))
        return;
    if (item >= CCardTmplHitokoto::kFirstComment && item <= CCardTmplHitokoto::kLastComment)
        PlaceKeyboardForGreeting(control);
    else
        PlaceKeyboardForItem(item);
}

void CCardEntryHost::PlaceKeyboardForGreeting(HWND comment)
{
    if (comment && m_keyboard.IsOpen())
        m_keyboard.Place(comment, 0, 0, 0, L"ひと言");
}

void CCardEntryHost::MoveToField(bool previous)
{
    // The walk starts from the item last typed into, wherever the focus went.
    if (!FocusIsInside())
        if (HWND control = FindItemWindow(m_lastFocusItem))
            ::SetFocus(control);
    MoveFocus(!previous, true);
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageW(parent, kMsgShowControl, 0, reinterpret_cast<LPARAM>(::GetFocus()));
}

void CCardEntryHost::KeyTyped(const KanaKeyPress& press)
{
    // Typed into an edit or a choice box, the change arms the item's commit
    // as typing does; the name's reading follows what was typed.
    if (::GetDlgCtrlID(press.target) == kItemName && FindItemWindow(kItemName) == press.target)
        ::SendMessageW(::GetParent(press.target), CCardChild::kMsgKeyboardTyped, CCardChild::kKeyboardTypedName,
                       reinterpret_cast<LPARAM>(&press));
}

void CCardEntryHost::OnCancelKey()
{
    if (m_floating)
        if (HWND parent = ::GetParent(m_hWnd))
            ::PostMessageW(parent, WM_CLOSE, 0, 0);
}

void CCardEntryHost::OnRecordChange(int code, const RecordChange& change)
{
    if (!m_hWnd)
        return;
    switch (code) {
    case kChangeItem:
        // Another record's change is not this card's to show.
        if (change.rid == m_rid)
            ShowItemText(change.item, change.text);
        break;
    case kChangeNewRecord:
        BroadcastToPages(CCardChild::kMsgEngineEvent, 11, 0);
        LoadRecord(change.rid, false);
        break;
    case 5: case 6: case 7: case 8: case 11: case 18: case 19:
        BroadcastToPages(CCardChild::kMsgEngineEvent, static_cast<WPARAM>(code), 0);
        break;
    case 9:
        BroadcastToPages(CCardChild::kMsgEngineEvent, 6, 0);
        break;
    case 17:
        // The entry helper's switches changed: the pages show them again.
        BroadcastToPages(kMsgEntryHelper, kEntryHelperSwitched, 0);
        break;
    case kChangeName:
        BroadcastToPages(CCardChild::kMsgItemChanged, static_cast<WPARAM>(change.item), kChangedName);
        break;
    case kChangeAnyWrite:
        // The engine dates every write of a record; its page shows the date.
        if (change.rid == m_rid)
            BroadcastToPages(CCardChild::kMsgItemChanged, kItemLastUpdate, kChangedNoControl);
        break;
    case kChangeContact:
        BroadcastToPages(CCardChild::kMsgItemChanged, static_cast<WPARAM>(change.item), kChangedContactButtons);
        break;
    default:
        break;
    }
}

void CCardEntryHost::OnRefreshAll()
{
    if (m_hWnd)
        LoadRecord(GetCurrentRecordId(), false);
}

LRESULT CCardEntryHost::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgRebuildPages) {
        if (wParam & kRebuildFontSize)
            ChangeFontSize(static_cast<int>(lParam));
        else
            RebuildPages();
        return 0;
    }
    if (msg == kMsgNameSpacingTip) {
        SetModalLock(TRUE);
        CNameSpacingTipDialog::Show(::GetAncestor(m_hWnd, GA_ROOT));
        SetModalLock(FALSE);
        return 0;
    }
    if (msg == WM_USER + 40) {
        LoadRecord(GetCurrentRecordId(), false);
        return 0;
    }
    if (msg == kMsgKanaKeyboard && OnCardCommand(wParam, lParam))
        return 0;
    if (msg == WM_DESTROY) {
        // Closing the card writes what was typed last.
        FinishEdit();
        m_ready = false;
        m_keyboard.Close();
        RemoveRecordChangeListener(this);
        if (g_dockedCard == this)
            g_dockedCard = nullptr;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
