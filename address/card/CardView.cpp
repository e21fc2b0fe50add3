/*
 * Hosts the address card as a docked pane, inside a split that scrolls it and keeps a strip for
 * the keyboard. InstallAddressCardPane registers the pane class and hooks in the probes and the
 * edit finisher that the card code calls. The card is built whole in OnCreate, or piece by piece
 * through PrepareAhead, and is completed before the pane becomes visible.
 */
#include "address/card/CardView.h"

#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplGuide.h"
#include "address/card/FloatingCardWnd.h"
#include "services/panes/PaneHooks.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenMode.h"

FW_IMPLEMENT_DYNCREATE(CCardView, CPaneWnd)

FW_BEGIN_MESSAGE_MAP(CCardView, CPaneWnd)
    FW_ON_WM_CREATE()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

namespace {
bool IsAddressBookMode()
{
    const IPaneHost* host = GetPaneHost();
    return host && host->GetMode() == kModeAddressBook;
}
bool AddressBookChanged()
{
    const IPaneHost* host = GetPaneHost();
    return host && host->AddressBookChanged();
}
// The docked card and the floating one write what waits to be written.
void FinishAddressCardEdits()
{
    if (CFloatingCardWnd* floating = GetFloatingCard(); floating && floating->Card())
        floating->Card()->FinishEdit();
    CScreenManager* panes = GetScreenManager();
    // The pane may be absent or of another class; the dynamic_cast gives null for both and the
    // docked card is skipped.
    CFwWnd* pane = panes ? panes->GetPaneWnd(CScreenManager::kAddressCardPane) : nullptr;
    if (auto* view = dynamic_cast<CCardView*>(pane); view && view->Card())
        view->Card()->FinishEdit();
}
}  // namespace

void InstallAddressCardPane()
{
    CScreenManager::RegisterPaneClass(CScreenManager::kAddressCardPane, FW_RUNTIME_CLASS(CCardView));
    CCardTmplGuide::SetAddressBookModeProbe(&IsAddressBookMode);
    CCardEntryHost::SetBookChangedProbe(&AddressBookChanged);
    SetCardEditFinisher(&FinishAddressCardEdits);
}

CCardView::CCardView() { m_nId = CScreenManager::kAddressCardPane; }

// Defined here because the unique_ptr needs the complete CCardEntryHost to delete it. The card is
// destroyed before m_split, to which it was given a pointer, as members go in reverse order of
// declaration.
CCardView::~CCardView() = default;

int CCardView::OnCreate(LPCREATESTRUCT cs)
{
    if (CPaneWnd::OnCreate(cs) == -1)
        return -1;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    // The split comes first, since the card is created as a child of its scroll host. MakeInPieces
    // has an effect only if called before this point.
    if (!m_split.Create(*this))
        return -1;
    m_card = std::make_unique<CCardEntryHost>(false);
    m_card->SetKeyboardStrip(&m_split);
    if (!(m_inPieces ? m_card->CreateCardInPieces(&m_split.ScrollHost()) : m_card->CreateCard(&m_split.ScrollHost())))
        return -1;
    m_split.SetContent(m_card->m_hWnd);
    m_split.LayOut();
    return 0;
}

// A partly built card is reported as null, so callers such as FinishAddressCardEdits leave it
// alone.
CCardEntryHost* CCardView::Card() const { return m_card && m_card->IsWhole() ? m_card.get() : nullptr; }

bool CCardView::PrepareAhead() { return m_card && m_card->MakeNextPiece(); }

void CCardView::OnDestroy()
{
    if (m_card && m_card->m_hWnd)
        m_card->DestroyWindow();
    // The view's own close: a frame that had this view active lets go of it,
    // or it would call the freed view when it is activated again.
    CPaneWnd::OnDestroy();
}

LRESULT CCardView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // However the pane comes on screen, its card is whole first.
    const bool showing = (msg == WM_SHOWWINDOW && wParam) ||
                         (msg == WM_WINDOWPOSCHANGING && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW));
    // Both messages arrive before the window is visible, so a half-built card is not seen.
    if (showing && m_card)
        m_card->FinishPieces();
    if (msg == WM_SIZE) {
        // The base class handles the new size before the split is laid out in it.
        const LRESULT result = CPaneWnd::WindowProc(msg, wParam, lParam);
        m_split.LayOut();
        return result;
    }
    return CPaneWnd::WindowProc(msg, wParam, lParam);
}
