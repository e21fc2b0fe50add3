/*
 * Keeps a table of panes by id and a record of the pane in each column, and moves the windows to
 * match. ArrangePanes is the main path: it activates the list or card frame when the layout
 * changes, then puts each requested pane into its column, creating it on demand from its
 * registered class. A pane that is replaced is hidden or moved, not destroyed, so it can come back
 * later. Table, columns and frames are bare pointers, so panes and windows must be taken out
 * through ForgetPane and ForgetWindow before they are freed.
 */
#include "services/panes/ScreenManager.h"

#include <algorithm>

#include "services/panes/PaneWnd.h"
#include "services/panes/ScreenMode.h"
#include "framework/FwDocTemplate.h"
#include "framework/FwDocument.h"
#include "framework/FwMDIFrameWnd.h"
#include "framework/FwSplitterWnd.h"
#include "framework/FwView.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// An empty name marks an id that cannot be created: ids 0, 8 and 10 get no class below, and
// RegisterPaneClass ignores them.
const char* const kPaneWindowNames[CScreenManager::kPaneCount] = {
    "",           "PostAtenaView", "CardView", "PostUraSelView", "PostOmoteSelView", "PostBmHaikei", "PostBmIllust",
    "PostBmBunsyou", "",          "Sender",   "",               "ListPrintPreview", "ListPrint",  "ListPrintTab",
};

// Until a subsystem registers its own class, its panes are placeholders.
std::array<const CFwRuntimeClass*, CScreenManager::kPaneCount>& PaneClasses() {
    // Built at the first call, so a registration finds the table filled even if it runs during
    // static initialisation.
    static std::array<const CFwRuntimeClass*, CScreenManager::kPaneCount> classes = [] {
        std::array<const CFwRuntimeClass*, CScreenManager::kPaneCount> table{};
        for (int id = 0; id < CScreenManager::kPaneCount; ++id) {
            if (kPaneWindowNames[id][0])
                table[static_cast<size_t>(id)] = FW_RUNTIME_CLASS(CPaneWnd);
        }
        return table;
    }();
    return classes;
}

// Must stay equal to CPanelForm::kMsgShownAgain, or the panel forms would not hear that they came
// up again.
constexpr UINT kMsgPaneShownAgain = WM_USER + 3;

CFwSplitterWnd* SplitterOf(CFwFrameWnd* frame) {
    if (!frame || !frame->m_hWnd)
        return nullptr;
    // In a one-column frame a pane itself can carry this child id, so the class check tells it
    // from a splitter.
    CFwWnd* wnd = CFwWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, CScreenManager::kFirstPaneId));
    return wnd && wnd->IsKindOf(FW_RUNTIME_CLASS(CFwSplitterWnd)) ? static_cast<CFwSplitterWnd*>(wnd) : nullptr;
}

}  // namespace

// Replaces the entry without freeing the old pane or updating the columns; null empties the entry.
bool CScreenManager::SetPane(int id, CScreenPane* pane) {
    if (id < 0 || id >= kPaneCount)
        return false;
    m_panes[static_cast<size_t>(id)] = pane;
    return true;
}

CScreenPane* CScreenManager::GetPane(int id) const {
    return id >= 0 && id < kPaneCount ? m_panes[static_cast<size_t>(id)] : nullptr;
}

CScreenPane* CScreenManager::GetSettingScreenPane(int id) const {
    return id >= kBackSamplesPane && id <= kTextScreenPane ? GetPane(id) : nullptr;
}

CFwWnd* CScreenManager::GetPaneWnd(int id) const {
    CScreenPane* pane = GetPane(id);
    return pane ? pane->GetPaneWindow() : nullptr;
}

int CScreenManager::FindPane(const CScreenPane* pane) const {
    // Null has to be refused, since it would match the first empty entry and return that entry's
    // id.
    if (!pane)
        return -1;
    for (int id = 0; id < kPaneCount; ++id) {
        if (m_panes[static_cast<size_t>(id)] == pane)
            return id;
    }
    return -1;
}

// Clears the table entry and the columns that name the pane; neither the window nor the object is
// destroyed here.
void CScreenManager::DestroyPane(int id) {
    CScreenPane* pane = GetPane(id);
    if (!pane)
        return;
    m_panes[static_cast<size_t>(id)] = nullptr;
    // A column must never name a pane that is gone.
    for (size_t i = 0; i < kColumnCount; ++i) {
        if (m_columns[i].pane == pane)
            m_columns[i] = Column{};
        if (m_previous[i].pane == pane)
            m_previous[i] = Column{};
    }
}

// Only compares addresses, so it can be called from a pane's destructor. The loop goes through the
// whole table, which covers a pane entered under several ids.
void CScreenManager::ForgetPane(const CScreenPane* pane) {
    if (!pane)
        return;
    for (int id = 0; id < kPaneCount; ++id) {
        if (m_panes[static_cast<size_t>(id)] == pane)
            DestroyPane(id);
    }
}

// Works by window rather than by pane, because a column can hold a window that belongs to no pane
// in the table. The pane table itself is left as it is.
void CScreenManager::ForgetWindow(const CFwWnd* wnd) {
    if (!wnd)
        return;
    for (size_t i = 0; i < kColumnCount; ++i) {
        if (m_columns[i].wnd == wnd)
            m_columns[i] = Column{};
        if (m_previous[i].wnd == wnd)
            m_previous[i] = Column{};
    }
    for (CFwFrameWnd*& frame : m_frames) {
        if (static_cast<const CFwWnd*>(frame) == wnd)
            frame = nullptr;
    }
}

// A null window gives an empty column; a window unknown to the table gives a column with a window
// but no pane.
CScreenManager::Column CScreenManager::ColumnOf(CFwWnd* wnd) const {
    Column column;
    column.wnd = wnd;
    for (CScreenPane* pane : m_panes) {
        if (pane && wnd && pane->GetPaneWindow() == wnd)
            column.pane = pane;
    }
    return column;
}

void CScreenManager::SetColumn(int column, const Column& value) {
    const size_t i = static_cast<size_t>(column);
    // The history moves on only at a real change. With A shown and B before it, setting A again
    // keeps B as the previous one.
    if (!(m_columns[i] == value))
        m_previous[i] = m_columns[i];
    m_columns[i] = value;
}

void CScreenManager::SetColumns(int column0, int column1, int column2) {
    const int wanted[kColumnCount] = {column0, column1, column2};
    // The first id without a pane ends the row: with panes 2 and 3 in the table, the ids 2, -1, 3
    // give one column, and 3 is dropped.
    bool ended = false;
    int count = 0;
    for (int i = 0; i < kColumnCount; ++i) {
        CScreenPane* pane = ended ? nullptr : GetPane(wanted[i]);
        if (!pane)
            ended = true;
        else
            ++count;
        SetColumn(i, pane ? Column{pane, pane->GetPaneWindow()} : Column{});
    }
    m_nColumns = count;
}

void CScreenManager::ResizeColumns(int count) {
    m_nColumns = std::clamp(count, 0, kColumnCount);
    // Columns beyond the new count lose their history as well, so nothing of the wider layout
    // shows through later.
    for (size_t i = static_cast<size_t>(m_nColumns); i < kColumnCount; ++i)
        m_columns[i] = m_previous[i] = Column{};
}

int CScreenManager::GetColumnCount() const {
    int count = 0;
    // Counts the filled columns from the left, which can be fewer than m_nColumns; a gap ends the
    // count.
    while (count < m_nColumns && !m_columns[static_cast<size_t>(count)].Empty())
        ++count;
    return count;
}

int CScreenManager::GetColumnPane(int column) const {
    return column >= 0 && column < kColumnCount ? FindPane(m_columns[static_cast<size_t>(column)].pane) : -1;
}

int CScreenManager::GetPreviousColumnPane(int column) const {
    return column >= 0 && column < kColumnCount ? FindPane(m_previous[static_cast<size_t>(column)].pane) : -1;
}

CFwWnd* CScreenManager::GetColumnWnd(int column) const {
    return column >= 0 && column < kColumnCount ? m_columns[static_cast<size_t>(column)].wnd : nullptr;
}

bool CScreenManager::IsPaneShown(int id) const {
    CScreenPane* pane = GetPane(id);
    if (!pane)
        return false;
    // Goes by the column record, not by whether the window is visible: a pane hidden by
    // HideColumnPanes still counts as shown.
    const int count = GetColumnCount();
    for (int i = 0; i < count; ++i) {
        if (m_columns[static_cast<size_t>(i)].pane == pane)
            return true;
    }
    return false;
}

int CScreenManager::NotifyAll(const CScreenPane* sender, int event, std::intptr_t data) {
    // Copy first: a pane may change the columns while it is told.
    const std::array<Column, kColumnCount> shown = m_columns;
    const size_t count = static_cast<size_t>(GetColumnCount());
    int told = 0;
    for (size_t i = 0; i < count; ++i) {
        CScreenPane* pane = shown[i].pane;
        // The copy may name a pane that an earlier handler has removed, so each one is looked up
        // in the table again before it is called.
        if (!pane || pane == sender || FindPane(pane) < 0)
            continue;
        bool seen = false;
        // A pane that stands in several columns is told once, at its first column.
        for (size_t j = 0; j < i; ++j)
            seen = seen || shown[j].pane == pane;
        if (seen)
            continue;
        pane->OnScreenChange(event, data);
        ++told;
    }
    return told;
}

void CScreenManager::SetChildFrame(int index, CFwFrameWnd* frame) {
    if (index >= 0 && index < static_cast<int>(m_frames.size()))
        m_frames[static_cast<size_t>(index)] = frame;
}

CFwFrameWnd* CScreenManager::GetChildFrame(int index) const {
    return index >= 0 && index < static_cast<int>(m_frames.size()) ? m_frames[static_cast<size_t>(index)] : nullptr;
}

CFwFrameWnd* CScreenManager::ActiveChildFrame() const {
    CFwWinApp* app = FwGetApp();
    CFwWnd* main = app ? app->m_pMainWnd : nullptr;
    if (!main || !main->IsKindOf(FW_RUNTIME_CLASS(CFwMDIFrameWnd)))
        return nullptr;
    return static_cast<CFwMDIFrameWnd*>(main)->MDIGetActive();
}

// Brings the list or card frame to the front, making it first if needed, and reads its columns
// anew from the windows it holds. A frame that is already active returns at once with its columns
// untouched. Null means that the frame could not be made.
CFwFrameWnd* CScreenManager::ActivateChildFrame(int index) {
    if (index != kListFrame && index != kCardFrame)
        return nullptr;
    CFwFrameWnd* frame = GetChildFrame(index);
    if (frame && frame == ActiveChildFrame())
        return frame;
    const bool made = !frame;
    if (made) {
        CFwWinApp* app = FwGetApp();
        // The frame index doubles as the template index, so the application's templates must stand
        // in the same order as the frames.
        CFwDocTemplate* docTemplate = app ? app->GetTemplateAt(index) : nullptr;
        if (!docTemplate)
            return nullptr;
        // The list window holds the document that both frames show.
        if (!GetListFrame()) {
            CFwDocTemplate* listTemplate = index == kListFrame ? docTemplate : app->GetTemplateAt(kListFrame);
            // Opening the document must have put the list frame into its slot by the time it
            // returns; an empty slot counts as failure.
            if (!listTemplate || !listTemplate->OpenDocumentFile(nullptr, TRUE) || !GetListFrame())
                return nullptr;
        }
        if (index == kCardFrame) {
            CFwDocument* doc = GetListFrame()->GetActiveDocument();
            frame = docTemplate->CreateNewFrame(doc, nullptr);
            if (!frame)
                return nullptr;
            // Entered before the initial update, so that code run by the update can already find
            // the card frame.
            SetChildFrame(kCardFrame, frame);
            docTemplate->InitialUpdateFrame(frame, doc, TRUE);
        }
        // Read again from the slot, because ForgetWindow may have cleared it if the frame went
        // away during the update.
        frame = GetChildFrame(index);
        if (!frame)
            return nullptr;
    }
    if (frame->IsKindOf(FW_RUNTIME_CLASS(CFwMDIChildWnd)) && frame != ActiveChildFrame())
        static_cast<CFwMDIChildWnd*>(frame)->MDIActivate();
    if (index == kCardFrame) {
        // The count is set first, which also clears the columns beyond it; then the splitter's
        // actual windows are recorded.
        ResizeColumns(2);
        CFwSplitterWnd* splitter = SplitterOf(frame);
        for (int column = 0; column < 2; ++column)
            SetColumn(column, ColumnOf(splitter ? splitter->GetPane(0, column) : nullptr));
        if (splitter) {
            RECT client{};
            frame->GetClientRect(&client);
            int cur = 0, minSize = 0;
            splitter->GetColumnInfo(0, cur, minSize);
            // Gives the card what is left after the reserve for the setting column, and 0 when the
            // frame is narrower than that reserve.
            splitter->SetColumnInfo(0, std::max(0, static_cast<int>(client.right) - kSettingColumnReserve), minSize);
            splitter->RecalcLayout();
        }
    } else {
        // The column shows what the list window holds now; a pane moved out
        // to the card window comes back through the column swap.
        ResizeColumns(1);
        SetColumn(0, ColumnOf(CFwWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, kFirstPaneId))));
    }
    frame->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return frame;
}

void CScreenManager::SwitchCardViewSide(int side) {
    CScreenPane* pane = GetPane(kCardPane);
    // Without a card pane the cast gives null, and the switch then just remembers the side. A
    // nonzero result goes to the installed sink, or else to a message box.
    if (const DWORD message = m_cardSide.Switch(dynamic_cast<ICardSideDocument*>(pane), side)) {
        if (m_sideMessageSink)
            m_sideMessageSink(message);
        else
            ShowErrorCode(message);
    }
    CFwWnd* wnd = pane ? pane->GetPaneWindow() : nullptr;
    // The side is stored plus 1, front as 1 and back as 2, because a property of 0 could not be
    // told from a missing one.
    if (wnd && wnd->m_hWnd && m_cardSide.GetSide() >= 0)
        ::SetPropW(wnd->m_hWnd, kCardSideProperty,
                   reinterpret_cast<HANDLE>(static_cast<INT_PTR>(m_cardSide.GetSide() + 1)));
}

int CScreenManager::GetCardColumnWidth() const {
    CFwFrameWnd* frame = GetChildFrame(kCardFrame);
    // The card frame can exist while the list layout is in use, so the column count is checked
    // too; -1 means no width to report.
    CFwSplitterWnd* splitter = frame && m_nColumns == 2 ? SplitterOf(frame) : nullptr;
    if (!splitter)
        return -1;
    int cur = 0, minSize = 0;
    splitter->GetColumnInfo(0, cur, minSize);
    return cur;
}

bool CScreenManager::SetCardColumnWidth(int width) {
    CFwFrameWnd* frame = GetChildFrame(kCardFrame);
    CFwSplitterWnd* splitter = frame && m_nColumns == 2 ? SplitterOf(frame) : nullptr;
    if (!splitter)
        return false;
    RECT client{};
    frame->GetClientRect(&client);
    // A stored width may come from a wider screen or a damaged setting.
    width = std::clamp(width, 0, std::max(0, static_cast<int>(client.right)));
    // Read for the minimum size alone, which SetColumnInfo takes together with the new width.
    int cur = 0, minSize = 0;
    splitter->GetColumnInfo(0, cur, minSize);
    splitter->SetColumnInfo(0, width, minSize);
    splitter->RecalcLayout();
    return true;
}

const CFwRuntimeClass* CScreenManager::GetPaneClass(int id) {
    return id >= 0 && id < kPaneCount ? PaneClasses()[static_cast<size_t>(id)] : nullptr;
}

// Affects panes created later; one already in the table stays as it is.
void CScreenManager::RegisterPaneClass(int id, const CFwRuntimeClass* paneClass) {
    if (id >= 0 && id < kPaneCount && kPaneWindowNames[id][0])
        PaneClasses()[static_cast<size_t>(id)] = paneClass;
}

const char* CScreenManager::GetPaneWindowName(int id) {
    return id >= 0 && id < kPaneCount ? kPaneWindowNames[id] : "";
}

bool CScreenManager::CreatePaneById(int id, bool inPieces) {
    const CFwRuntimeClass* paneClass = GetPaneClass(id);
    if (!paneClass)
        return false;
    CFwObject* object = paneClass->CreateObject();
    auto* wnd = object && object->IsKindOf(FW_RUNTIME_CLASS(CFwWnd)) ? static_cast<CFwWnd*>(object) : nullptr;
    // CScreenPane is a base unrelated to CFwObject, so only a dynamic cast can reach it from the
    // object.
    auto* pane = dynamic_cast<CScreenPane*>(object);
    if (!wnd || !pane) {
        delete object;
        return false;
    }
    // The id has to be there before the window, since the placeholder looks its label up by it
    // when it paints.
    if (auto* placeholder = dynamic_cast<CPaneWnd*>(object))
        placeholder->m_nId = id;
    if (inPieces)
        pane->MakeInPieces();
    // Entered before Create, so that handlers running during the creation can find the pane by its
    // id.
    m_panes[static_cast<size_t>(id)] = pane;

    // Every pane starts as a child of the list frame with no size, the card pane too.
    // ShowPaneInColumn moves it to its place and the layout then sizes it.
    CFwFrameWnd* list = GetListFrame();
    CFwCreateContext context;
    context.m_pCurrentDoc = list ? list->GetActiveDocument() : nullptr;
    // A failed creation deletes the pane, which takes it out of the table.
    if (!wnd->Create(nullptr, kPaneWindowNames[id], WS_CHILD | WS_BORDER, CFwRect(0, 0, 0, 0), list,
                     kFirstPaneId + static_cast<UINT>(id), &context)) {
        // The object is already deleted at this point, so neither wnd nor pane may be used again.
        m_panes[static_cast<size_t>(id)] = nullptr;
        return false;
    }
    // Sent by hand because the frame's own initial update ran before this view existed.
    wnd->SendMessage(WM_INITIALUPDATE, 0, 0);
    if (id == kCardPane) {
        // Only the front mode gives side 0; another mode, or no mode function at all, gives side
        // 1.
        SwitchCardViewSide(m_frameMode && m_frameMode() == kModeFront ? 0 : 1);
    }
    return true;
}

// A pane already in the table is reused with its state; a failed creation leaves the column
// unchanged.
void CScreenManager::ShowPaneById(int column, int id) {
    if (!GetPane(id) && !CreatePaneById(id))
        return;
    ShowPaneInColumn(column, GetPaneWnd(id));
}

void CScreenManager::ShowPaneInColumn(int column, CFwWnd* pane) {
    if (column < 0 || column >= m_nColumns || !pane || !pane->m_hWnd)
        return;
    CFwWnd* old = m_columns[static_cast<size_t>(column)].wnd;
    // A pane that stands in another column of the same window changes places
    // with the one it replaces: the two exchange their ids below, and the
    // other column's record must follow, or the next column would take the
    // moved pane for its own and hide it.
    int from = -1;
    for (int i = 0; i < m_nColumns; ++i)
        if (i != column && m_columns[static_cast<size_t>(i)].wnd == pane)
            from = i;
    // With no old window, or with the same pane shown again, there is nothing to exchange and only
    // the record, style and layout are renewed.
    if (old && old != pane && old->m_hWnd) {
        // Frame and splitter find their content by child id, so the newcomer must take over the id
        // of the pane it replaces. The old pane gets the newcomer's id, which keeps the ids
        // distinct.
        const LONG_PTR oldId = ::GetWindowLongPtrW(old->m_hWnd, GWLP_ID);
        const LONG_PTR newId = ::GetWindowLongPtrW(pane->m_hWnd, GWLP_ID);
        ::SetWindowLongPtrW(old->m_hWnd, GWLP_ID, newId);
        ::SetWindowLongPtrW(pane->m_hWnd, GWLP_ID, oldId);
        // Parents are exchanged whenever they differ, also with one column:
        // otherwise a pane left in the other frame could not come back.
        HWND oldParent = ::GetParent(old->m_hWnd);
        HWND newParent = ::GetParent(pane->m_hWnd);
        if (oldParent != newParent) {
            // A view that leaves its frame must not stay that frame's active view.
            for (CFwWnd* moving : {old, pane}) {
                if (CFwFrameWnd* frame = FwGetParentFrame(moving); frame && frame->GetActiveView() == moving)
                    frame->SetActiveView(nullptr, FALSE);
            }
            ::SetParent(pane->m_hWnd, oldParent);
            ::SetParent(old->m_hWnd, newParent);
        }
    }
    SetColumn(column, ColumnOf(pane));
    // Written after SetColumn and in place of its history: the previous entry becomes what stood
    // here just before, even if that is the same pane.
    m_previous[static_cast<size_t>(column)] = ColumnOf(old);
    const bool exchanged = from >= 0 && old && old != pane && old->m_hWnd;
    if (exchanged)
        SetColumn(from, ColumnOf(old));
    LONG_PTR style = ::GetWindowLongPtrW(pane->m_hWnd, GWL_STYLE);
    // A pane alone in its frame has a border, one beside others has none. Windows applies the
    // changed style only with SWP_FRAMECHANGED in the call below.
    style = m_nColumns > 1 ? (style & ~static_cast<LONG_PTR>(WS_BORDER)) : (style | WS_BORDER);
    ::SetWindowLongPtrW(pane->m_hWnd, GWL_STYLE, style);
    ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // A pane that changed places is still on screen in the other column, so only one that left the
    // columns is hidden.
    if (old && old != pane && old->m_hWnd && !exchanged)
        old->ShowWindow(SW_HIDE);
    pane->ShowWindow(SW_SHOW);
    // The layout of the parent gives the pane its real size, which is still zero after creation.
    // Which class does it depends on whether the pane stands in a splitter or directly in a frame.
    CFwWnd* parent = CFwWnd::FromHandlePermanent(::GetParent(pane->m_hWnd));
    if (parent && parent->IsKindOf(FW_RUNTIME_CLASS(CFwSplitterWnd)))
        static_cast<CFwSplitterWnd*>(parent)->RecalcLayout();
    else if (parent && parent->IsFrameWnd())
        static_cast<CFwFrameWnd*>(parent)->RecalcLayout(TRUE);
    pane->Invalidate(TRUE);
}

// Takes the posted shown-again messages of the column panes out of the queue and handles them now
// instead of at the next message loop. Other messages stay queued.
void CScreenManager::DeliverShownNotices() {
    MSG msg;
    for (int i = 0; i < m_nColumns; ++i)
        if (CFwWnd* wnd = m_columns[static_cast<size_t>(i)].wnd; wnd && wnd->m_hWnd)
            while (::PeekMessageW(&msg, wnd->m_hWnd, kMsgPaneShownAgain, kMsgPaneShownAgain, PM_REMOVE))
                ::DispatchMessageW(&msg);
}

void CScreenManager::HideColumnPanes() {
    for (int i = 0; i < m_nColumns; ++i) {
        if (CFwWnd* wnd = m_columns[static_cast<size_t>(i)].wnd; wnd && wnd->m_hWnd)
            wnd->ShowWindow(SW_HIDE);
    }
}

void CScreenManager::ShowColumnPanes() {
    for (int i = 0; i < m_nColumns; ++i) {
        // SW_SHOWNA shows the windows without activating them, so the focus stays where it is.
        if (CFwWnd* wnd = m_columns[static_cast<size_t>(i)].wnd; wnd && wnd->m_hWnd)
            wnd->ShowWindow(SW_SHOWNA);
    }
}

// A layout of -1 keeps the present frame, and an id of -1 keeps what a column holds. False means
// that nothing had to change or that the frame could not be activated.
bool CScreenManager::ArrangePanes(int layout, int id0, int id1, int id2, int activate) {
    const int ids[kColumnCount] = {id0, id1, id2};
    // Asking for the frame that is already active is no layout change, so only columns with a
    // different pane are then touched.
    const bool layoutChange = layout != -1 && !(GetChildFrame(layout) && GetChildFrame(layout) == ActiveChildFrame());
    int count = GetColumnCount();
    if (layoutChange) {
        if (layout != kListFrame && layout != kCardFrame)
            return false;
        // The list layout has one column and the card layout two; ids for columns beyond that are
        // ignored.
        count = layout == kListFrame ? 1 : 2;
    }
    auto changes = [&](int column) {
        if (column >= count)
            return false;
        if (layoutChange)
            return true;
        // A pane not made yet has a null window, which differs from the one shown and so counts as
        // a change.
        return ids[column] != -1 && GetPaneWnd(ids[column]) != GetColumnWnd(column);
    };
    if (!changes(0) && !changes(1) && !changes(2))
        return false;
    // Decided before anything moves, because activating a frame rewrites the columns that the test
    // compares with.
    bool columnChanges[kColumnCount] = {changes(0), changes(1), changes(2)};
    const std::array<Column, kColumnCount> before = m_columns;

    if (layoutChange) {
        HideColumnPanes();
        if (!ActivateChildFrame(layout))
            return false;
    }
    for (int column = 0; column < count && column < m_nColumns; ++column) {
        if (!columnChanges[column])
            continue;
        // Reached only on a layout change: the column shows again what the activated frame already
        // holds, since it may have been hidden earlier.
        if (ids[column] == -1)
            ShowPaneInColumn(column, GetColumnWnd(column));
        else
            ShowPaneById(column, ids[column]);
        CFwWnd* shown = GetColumnWnd(column);
        const int id = ids[column];
        // Compared with all columns as they were, so a pane that merely moved from column 0 to
        // column 1 is not new.
        const bool isNew = std::none_of(before.begin(), before.end(), [&](const Column& c) { return c.wnd == shown; });
        // These panes are told each time they are put into column 1, even if they were on screen
        // before.
        const bool always = column == 1 && (id == 2 || id == 3 || id == 4 || id == 5 || id == 7 || id == 9);
        // Posted, not sent, so the pane refreshes after the whole arrangement is done, unless
        // DeliverShownNotices fetches the message sooner.
        if (shown && shown->m_hWnd && (isNew || always))
            shown->PostMessage(kMsgPaneShownAgain, 0, 0);
    }
    CFwFrameWnd* frame = ActiveChildFrame();
    if (m_nColumns == 1) {
        CFwWnd* wnd = GetColumnWnd(0);
        // The parent frame is checked because a view may be made active only in the frame that
        // holds it.
        if (frame && wnd && wnd->IsKindOf(FW_RUNTIME_CLASS(CFwView)) && FwGetParentFrame(wnd) == frame)
            frame->SetActiveView(static_cast<CFwView*>(wnd));
    } else if (frame && frame == GetChildFrame(kCardFrame)) {
        // An activate value of 1 picks the right column; any other value picks the left one.
        if (CFwSplitterWnd* splitter = SplitterOf(frame))
            splitter->SetActivePane(0, activate == 1 ? 1 : 0);
    }
    return true;
}
