/*
 * Connects a child window to a document and to its frame's active-view state. Window creation adds
 * the view to the document named in the create context, window destruction clears the frame's
 * active view, and the destructor removes the view from the document. Painting passes one device
 * context through OnPrepareDC and then PaintView, and commands that the window leaves unhandled go
 * on to the document.
 */
#include "framework/FwView.h"

#include "framework/FwCreateContext.h"
#include "framework/FwDocument.h"
#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwView, CFwWnd)

FW_BEGIN_MESSAGE_MAP(CFwView, CFwWnd)
    FW_ON_WM_CREATE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_PAINT()
    FW_ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    FW_ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
FW_END_MESSAGE_MAP()

CFwView::CFwView() = default;

CFwView::~CFwView() {
    if (m_pDocument) {
        m_pDocument->RemoveView(this);
    }
}

CFwFrameWnd* CFwView::GetParentFrameWnd() const {
    return FwGetParentFrame(this);
}

BOOL CFwView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) {
        cs.lpszClass = FwMakeWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),
                                         reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    }
    cs.style |= WS_CLIPSIBLINGS;
    return CFwWnd::PreCreateWindow(cs);
}

int CFwView::OnCreate(LPCREATESTRUCT cs) {
    // Default runs first, so a failed base creation ends here before the document learns of the
    // view.
    if (Default() == -1) {
        return -1;
    }
    // The cast is unchecked: whoever creates a view must pass a CFwCreateContext or null as the
    // creation parameter.
    auto* context = static_cast<CFwCreateContext*>(cs->lpCreateParams);
    if (context && context->m_pCurrentDoc) {
        context->m_pCurrentDoc->AddView(this);
    }
    return 0;
}

void CFwView::OnDestroy() {
    if (CFwFrameWnd* frame = GetParentFrameWnd(); frame && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, FALSE);
    }
    Default();
}

void CFwView::PostNcDestroy() {
    // Views must be allocated with new, and nothing may touch the object after this call.
    delete this;
}

LRESULT CFwView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CFwView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CFwView::OnUpdate(CFwView*, LPARAM, CFwObject*) {
    Invalidate(TRUE);
}

void CFwView::OnActivateView(BOOL activate, CFwView* activated, CFwView*) {
    // Focus already on the view or one of its children stays where it is.
    if (activate && activated == this && m_hWnd && ::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus())) {
        CFwFrameWnd* frame = GetParentFrameWnd();
        if (frame && ::GetActiveWindow() == FwHwndOf(FwGetTopLevelFrame(this))) {
            ::SetFocus(m_hWnd);
        }
    }
}

LRESULT CFwView::OnMouseActivate(WPARAM, LPARAM) {
    LRESULT result = Default();
    // A refused activation leaves the frame's active view unchanged.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) {
        return result;
    }
    if (CFwFrameWnd* frame = GetParentFrameWnd()) {
        frame->SetActiveView(this, TRUE);
    }
    return result;
}

void CFwView::OnPrepareDC(HDC) {}

void CFwView::PaintView(HDC) {}

void CFwView::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    OnPrepareDC(dc);
    PaintView(dc);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CFwView::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (CFwWnd::OnCmdMsg(id, code, extra, info)) {
        return TRUE;
    }
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, info);
}
