#include "card/CardPane.h"

#include <algorithm>
#include <string>

#include "app/frame/MainFrame.h"
#include "app/frame/PaneWnd.h"
#include "card/CardFileCommands.h"
#include "card/CardSheetBackups.h"
#include "card/CardSheetView.h"
#include "card/CardStartValues.h"
#include "card/CardThumbnail.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/QxMessageBox.h"

FW_IMPLEMENT_DYNCREATE(CCardPane, CFwView)

FW_BEGIN_MESSAGE_MAP(CCardPane, CFwView)
    FW_ON_WM_CREATE()
    FW_ON_WM_SIZE()
    FW_ON_WM_ERASEBKGND()
    FW_ON_COMMAND(ID_はがき新規作成, OnNewCard)
    FW_ON_COMMAND(ID_はがきファイル開く, OnOpenCard)
    FW_ON_COMMAND(ID_はがき上書き保存, OnSaveCard)
    FW_ON_COMMAND(ID_はがき名前を付けて保存, OnSaveCardAs)
FW_END_MESSAGE_MAP()

void InstallCardPane() {
    CScreenManager::RegisterPaneClass(CScreenManager::kCardPane, FW_RUNTIME_CLASS(CCardPane));
    qn::pcx::SetThumbnailFunction(&PaintCardThumbnail);
}

CCardPane::CCardPane() = default;

CCardPane::~CCardPane() {
    // The sheets' views are children of this window: gone with it.
    m_document.reset();
    SetStartValueCmdStatus(nullptr);
    if (CScreenManager* table = GetScreenManager())
        table->ForgetPane(this);
}

BOOL CCardPane::PreCreateWindow(CREATESTRUCTA& cs) {
    // A class of its own, so that a look at the window tree finds the card pane.
    if (!RegisterPaneWindowClass(kCardPaneClass))
        return FALSE;
    cs.lpszClass = kCardPaneClass;
    return CFwView::PreCreateWindow(cs);
}

int CCardPane::OnCreate(LPCREATESTRUCT cs) {
    if (CFwView::OnCreate(cs) == -1)
        return -1;
    ICardSheetListener* listener = this;
    m_document = std::make_unique<CCardDocument>(m_hWnd, listener, &CreateCardSheetView);
    if (CMainFrame* frame = GetMainFrame())
        SetStartValueCmdStatus(&frame->GetCmdStatus());
    return 0;
}

HWND CCardPane::Owner() const {
    HWND top = m_hWnd ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    return top ? top : m_hWnd;
}

void CCardPane::PlaceView(HWND view) const {
    if (!view || !m_hWnd)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::MoveWindow(view, 0, kTabStripHeight, client.right, std::max(0L, client.bottom - kTabStripHeight), TRUE);
}

void CCardPane::OnSize(UINT, int, int) {
    if (m_document)
        PlaceView(m_document->GetCurrentSheetView());
}

BOOL CCardPane::OnEraseBkgnd(HDC dc) {
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    rc.bottom = std::min<LONG>(rc.bottom, kTabStripHeight);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CCardPane::PaintView(HDC dc) {
    if (!m_document)
        return;
    // A plain strip of the current side's sheets; the tab control comes with its own work.
    const int kind = m_document->GetCurrentKind();
    int x = 4;
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    for (int n = 0; n < m_document->CountSheetsOfKind(kind); ++n) {
        const int index = m_document->FindSheet(kind, n);
        std::wstring label;
        m_document->GetSheetTitle(index, label);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &extent);
        RECT tab{x, 3, x + extent.cx + 16, kTabStripHeight};
        if (index == m_document->GetActiveIndex())
            ::FillRect(dc, &tab, ::GetSysColorBrush(COLOR_WINDOW));
        ::FrameRect(dc, &tab, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        ::DrawTextW(dc, label.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        x = tab.right + 2;
    }
    ::SelectObject(dc, old);
}

void CCardPane::OnBeforeSheetSwitch(CardSwitchNotice& notice) {
    notice.view = m_document ? m_document->GetCurrentSheetView() : nullptr;
}

void CCardPane::OnAfterSheetSwitch(CardSwitchNotice& notice) {
    CCardDocument* document = notice.owner;
    if (!document)
        return;
    HWND view = document->GetCurrentSheetView();
    CKeepModifiedState keep(document->GetActiveDoc());
    if (view) {
        PlaceView(view);
        RefreshCardSheetView(view);
        ::ShowWindow(view, document->IsNoActivate() ? SW_SHOWNA : SW_SHOW);
    }
    if (notice.view && notice.view != view && ::IsWindow(notice.view))
        ::ShowWindow(notice.view, SW_HIDE);
    if (m_hWnd) {
        RECT strip{};
        ::GetClientRect(m_hWnd, &strip);
        strip.bottom = kTabStripHeight;
        ::InvalidateRect(m_hWnd, &strip, TRUE);
    }
}

int CCardPane::GetCurrentSide() const { return m_document ? m_document->GetCurrentKind() : -1; }

bool CCardPane::SwitchToSide(int side) { return m_document && m_document->SwitchToKind(side) >= 0; }

bool CCardPane::OpenNewSheet(int side) {
    if (!m_document)
        return false;
    std::uint32_t code = 0;
    return m_document->OpenNewSheet(side, true, &code, false, true) > 0;
}

int CCardPane::GetSheetTabCount() const {
    return m_document ? m_document->CountSheetsOfKind(m_document->GetCurrentKind()) : 0;
}

int CCardPane::GetCurrentSheetTab() const {
    return m_document ? m_document->GetSheetOrdinal(m_document->GetActiveIndex(), nullptr) : -1;
}

std::uint32_t CCardPane::SelectSheetTab(int index) {
    if (!m_document)
        return 0x01010001;
    m_document->SelectSheet(m_document->GetCurrentKind(), index, false);
    return 0;
}

void CCardPane::EstablishEngineSession(IUnknown* commandStatus) {
    if (PCXDOC document = m_document ? m_document->GetActiveDoc() : nullptr)
        PCX_EstablishSession(document, commandStatus);
}

std::vector<SheetBackupState> CCardPane::GetSheetBackupStates() {
    return m_document ? ::GetSheetBackupStates(*m_document) : std::vector<SheetBackupState>{};
}

bool CCardPane::WriteSheetBackup(std::size_t index) { return m_document && ::WriteSheetBackup(*m_document, index); }

bool CCardPane::OpenCardFileByPath(const std::wstring& path) { return !path.empty() && OpenAndShow(path); }

bool CCardPane::HasModifiedCards() const { return m_document && ::HasModifiedCards(*m_document); }

bool CCardPane::SaveModifiedCards() {
    if (!m_document)
        return true;
    const bool goOn = ::SaveModifiedCards(*m_document, Owner());
    if (CMainFrame* frame = GetMainFrame(); frame && frame->GetMode() != kModeAddressBook)
        frame->SwitchWorkMode(m_document->GetCurrentKind() == 1 ? kModeBack : kModeFront);
    return goOn;
}

bool CCardPane::OpenAndShow(const std::wstring& path) {
    if (!m_document || !OpenCardFile(*m_document, Owner(), path))
        return false;
    // A card of the other side brings the window to that side's mode.
    if (CMainFrame* frame = GetMainFrame())
        frame->SwitchWorkMode(m_document->GetCurrentKind() == 0 ? kModeFront : kModeBack);
    return true;
}

void CCardPane::OnNewCard() {
    if (!m_document)
        return;
    const int side = m_document->GetCurrentKind() >= 0 ? m_document->GetCurrentKind() : 1;
    NewCardSheet(*m_document, side);
}

void CCardPane::OnOpenCard() { OpenAndShow({}); }

void CCardPane::OnSaveCard() {
    if (m_document)
        SaveActiveCard(*m_document, Owner());
}

void CCardPane::OnSaveCardAs() {
    if (m_document)
        SaveActiveCardAs(*m_document, Owner());
}
