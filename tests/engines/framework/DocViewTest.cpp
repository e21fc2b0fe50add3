// Documents, templates and views: an MDI frame with two templates sharing one
// document class, command routing to the document, scroll and form views.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "TestSupport.h"
#include "framework/FwDocTemplate.h"
#include "framework/FwDocument.h"
#include "framework/FwFormView.h"
#include "framework/FwMDIFrameWnd.h"
#include "framework/FwScrollView.h"

namespace {

using namespace fwtest;

// Runs the framework's document, template and view classes inside real windows and checks them by
// counters, view counts, menus and window styles. Small test classes count the commands, initial
// updates and hints that reach them; the framework creates several of them from their runtime
// class, through a template or a create context. Frames are allocated with new and handed to a
// FrameGuard, while templates and plain documents are locals, so the order of declaration and
// closing matters. Window messages are sent directly, and PumpPending runs what was posted before
// results are read.
constexpr UINT kIdDocCommand = 32773;

class SharedDoc : public CFwDocument {
    FW_DECLARE_DYNCREATE(SharedDoc)
public:
    int commands = 0;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnDocCommand() { ++commands; }
};
FW_IMPLEMENT_DYNCREATE(SharedDoc, CFwDocument)
FW_BEGIN_MESSAGE_MAP(SharedDoc, CFwDocument)
    FW_ON_COMMAND(kIdDocCommand, OnDocCommand)
FW_END_MESSAGE_MAP()

class CountingView : public CFwView {
    FW_DECLARE_DYNCREATE(CountingView)
public:
    int initialUpdates = 0;

protected:
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnInitial(WPARAM, LPARAM) {
        ++initialUpdates;
        // The handler does not pass the message on, so it must run the initial update itself;
        // without this call the view would be counted but not initialised.
        OnInitialUpdate();
        return 0;
    }
};
FW_IMPLEMENT_DYNCREATE(CountingView, CFwView)
FW_BEGIN_MESSAGE_MAP(CountingView, CFwView)
    FW_ON_MESSAGE(WM_INITIALUPDATE, OnInitial)
FW_END_MESSAGE_MAP()

class CardView : public CountingView {
    // Adds nothing but a runtime class of its own, which lets IsKindOf tell which template made a
    // view. Counting is inherited through CountingView's message map.
    FW_DECLARE_DYNCREATE(CardView)
};
FW_IMPLEMENT_DYNCREATE(CardView, CountingView)

CountingView* PaneOf(CFwFrameWnd* frame) {
    CFwWnd* pane = CFwWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, FW_IDW_PANE_FIRST));
    // A missing pane and a pane of another class both give null, so the cast is reached only after
    // the class check.
    return pane && pane->IsKindOf(FW_RUNTIME_CLASS(CountingView)) ? static_cast<CountingView*>(pane) : nullptr;
}

TEST(DocView, TwoTemplatesShareOneDocumentClass) {
    TestApp app;
    auto* main = new CFwMDIFrameWnd;
    ASSERT_TRUE(main->LoadFrame(108, WS_OVERLAPPEDWINDOW));
    FrameGuard guard(main);
    app.m_pMainWnd = main;
    main->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    main->ShowWindow(SW_SHOWNA);
    // Kept for comparison: this handle must come back whenever the active child has no menu of its
    // own.
    HMENU frameMenu = ::GetMenu(main->m_hWnd);
    ASSERT_NE(frameMenu, nullptr);

    // Both templates name the same document and frame classes and differ in resource id and view
    // class. A document's owner is therefore known by its template pointer, not by its class.
    CFwMdiDocTemplate address(109, FW_RUNTIME_CLASS(SharedDoc), FW_RUNTIME_CLASS(CFwMDIChildWnd),
                              FW_RUNTIME_CLASS(CountingView));
    CFwMdiDocTemplate card(111, FW_RUNTIME_CLASS(SharedDoc), FW_RUNTIME_CLASS(CFwMDIChildWnd),
                           FW_RUNTIME_CLASS(CardView));
    CString docName;
    EXPECT_TRUE(address.GetDocString(docName, CFwDocTemplate::docName));
    EXPECT_STREQ(docName, "Wren");
    // The address template's menu is destroyed at once, as the program does.
    ASSERT_NE(address.GetSharedMenu(), nullptr);
    ::DestroyMenu(address.m_hMenuShared);
    // DestroyMenu leaves the old handle value in m_hMenuShared, so a null answer means the getter
    // tests the handle and does not simply return the field.
    EXPECT_EQ(address.GetSharedMenu(), nullptr);
    ASSERT_NE(card.GetSharedMenu(), nullptr);
    main->SetFrameMenu(frameMenu);

    // A null path opens a new, empty document together with its first frame and view.
    CFwDocument* doc = address.OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(address.GetDocumentCount(), 1);
    EXPECT_EQ(doc->GetDocTemplate(), &address);
    CFwMDIChildWnd* first = main->MDIGetActive();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(PaneOf(first), nullptr);
    // OpenDocumentFile has already run the initial update, unlike the second frame below, where
    // RunInitialUpdate is a separate call.
    EXPECT_EQ(PaneOf(first)->initialUpdates, 1);
    EXPECT_EQ(first->GetActiveDocument(), doc);
    EXPECT_EQ(::GetMenu(main->m_hWnd), frameMenu);  // no menu of its own: the frame's stays

    // A second frame of the other template on the same document.
    CFwFrameWnd* second = card.CreateFrameForDocument(doc, first);
    ASSERT_NE(second, nullptr);
    card.RunInitialUpdate(second, doc);
    EXPECT_EQ(doc->GetViewCount(), 2);
    // The document stays with the template that opened it: adding a frame through card leaves
    // card's count at 0 and address's at 1.
    EXPECT_EQ(card.GetDocumentCount(), 0);
    EXPECT_EQ(PaneOf(second)->initialUpdates, 1);
    EXPECT_EQ(PaneOf(first)->initialUpdates, 1);  // once per view
    EXPECT_TRUE(PaneOf(second)->IsKindOf(FW_RUNTIME_CLASS(CardView)));
    EXPECT_EQ(main->MDIGetActive(), second);
    EXPECT_EQ(::GetMenu(main->m_hWnd), card.GetSharedMenu());

    // Commands reach the document through the active child and its view.
    main->SendCommand(kIdDocCommand);
    // The cast is valid because the address template was given SharedDoc as its document class.
    EXPECT_EQ(static_cast<SharedDoc*>(doc)->commands, 1);

    main->MDIActivate(first);
    EXPECT_EQ(::GetMenu(main->m_hWnd), frameMenu);

    // Closing one frame keeps the document; closing the last closes it.
    second->SendMessage(WM_CLOSE);
    // Lets posted work finish before the counts are read.
    PumpPending();
    EXPECT_EQ(doc->GetViewCount(), 1);
    EXPECT_EQ(address.GetDocumentCount(), 1);
    first->SendMessage(WM_CLOSE);
    PumpPending();
    EXPECT_EQ(address.GetDocumentCount(), 0);
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(main->m_hWnd), frameMenu);
    // Drops the app's pointer before the locals are destroyed. They go in reverse order:
    // templates, guard, then app.
    app.m_pMainWnd = nullptr;
}

TEST(DocView, UpdateAllViewsSkipsTheSender) {
    CFwDocument doc;
    // The document is on the stack, so it must not delete itself when its last view is removed.
    doc.m_bAutoDelete = FALSE;
    struct HintView : CFwView {
        // Starts at -1 so that a view that was skipped differs from one that received the hint 7.
        LPARAM lastHint = -1;
        void OnUpdate(CFwView*, LPARAM hint, CFwObject*) override { lastHint = hint; }
        // Left empty so that nothing deletes the object here; a and b live on the stack.
        void PostNcDestroy() override {}
    } a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.UpdateAllViews(&a, 7);
    EXPECT_EQ(a.lastHint, -1);
    EXPECT_EQ(b.lastHint, 7);
    doc.RemoveView(&a);
    doc.RemoveView(&b);
    EXPECT_EQ(doc.GetViewCount(), 0);
}

class ScrollFrame : public CFwFrameWnd {
public:
    CFwScrollView* view = nullptr;
    // Replaces the frame's usual client with a scroll view and keeps the pointer for the test. The
    // empty rectangle is enough, since the frame's layout sizes the pane by its id.
    BOOL OnCreateClient(CREATESTRUCTA*, CFwCreateContext*) override {
        view = new CFwScrollView;
        return view->Create(nullptr, nullptr, WS_VISIBLE, CFwRect(0, 0, 0, 0), this, FW_IDW_PANE_FIRST);
    }
};

TEST(DocView, ScrollBarsOnlyWhenTheTotalIsLarger) {
    TestApp app;
    auto* frame = new ScrollFrame;
    ASSERT_TRUE(frame->LoadFrame(108, WS_OVERLAPPEDWINDOW));
    FrameGuard guard(frame);
    frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CFwScrollView* view = frame->view;
    CFwRect client;
    view->GetClientRect(&client);
    // The cases run in order on one view, and their sizes come from a client measured before a bar
    // appears. A total equal to the client still fits. The 10-pixel height in "wider" fits even
    // after the horizontal bar takes its strip, so no vertical bar follows. "smaller again" comes
    // after "both" to show that the bars go away.
    struct Case {
        const char* name;
        CFwSize total;
        bool horz, vert;
    } cases[] = {
        {"smaller", CFwSize(client.Width() / 2, client.Height() / 2), false, false},
        {"exact", client.Size(), false, false},
        {"wider", CFwSize(client.Width() * 2, 10), true, false},
        {"both", CFwSize(client.Width() * 2, client.Height() * 2), true, true},
        {"smaller again", CFwSize(10, 10), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetScrollSizes(MM_TEXT, c.total);
        EXPECT_EQ((view->GetStyle() & WS_HSCROLL) != 0, c.horz);
        EXPECT_EQ((view->GetStyle() & WS_VSCROLL) != 0, c.vert);
    }
    // Scrolling stops at the end of the total.
    view->SetScrollSizes(MM_TEXT, CFwSize(client.Width() * 2, 10));
    view->ScrollToPosition(CFwPoint(100000, 0));
    view->GetClientRect(&client);
    // The last position is total minus client width: with a client W wide and a total of 2W,
    // asking for 100000 stops at W.
    EXPECT_EQ(view->GetScrollPosition().x, view->GetTotalSize().cx - client.Width());

    // Fitting the parent to a larger total with shrink-only never grows it.
    view->SetScrollSizes(MM_TEXT, CFwSize(client.Width() * 2, client.Height() * 2));
    CFwRect before;
    frame->GetWindowRect(&before);
    view->FitParentToTotal(TRUE);
    CFwRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.Size(), before.Size());
    // A smaller total shrinks the frame around it.
    view->SetScrollSizes(MM_TEXT, CFwSize(300, 200));
    view->FitParentToTotal(TRUE);
    // The client excludes caption and borders, so the frame itself ends larger than 300 by 200.
    view->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CFwSize(300, 200));
}

class EmptyForm : public CFwFormView {
    FW_DECLARE_DYNCREATE(EmptyForm)
public:
    // Creation by runtime class uses the default constructor, so the dialog template id has to be
    // fixed here.
    EmptyForm() : CFwFormView(110) {}
    int initialUpdates = 0;
    void OnInitialUpdate() override {
        ++initialUpdates;
        CFwFormView::OnInitialUpdate();
    }
};
FW_IMPLEMENT_DYNCREATE(EmptyForm, CFwFormView)

TEST(DocView, FormViewShowsItsTemplateAsAChildDialog) {
    TestApp app;
    CFwDocument doc;
    doc.m_bAutoDelete = FALSE;
    auto* frame = new CFwFrameWnd;
    CFwCreateContext context;
    // The context travels through LoadFrame to the client's creation, which makes a view of this
    // class and attaches it to the document.
    context.m_pNewViewClass = FW_RUNTIME_CLASS(EmptyForm);
    context.m_pCurrentDoc = &doc;
    ASSERT_TRUE(frame->LoadFrame(108, WS_OVERLAPPEDWINDOW, nullptr, &context));
    FrameGuard guard(frame);
    CFwWnd* pane = CFwWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, FW_IDW_PANE_FIRST));
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->IsKindOf(FW_RUNTIME_CLASS(EmptyForm)));
    auto* form = static_cast<EmptyForm*>(pane);
    EXPECT_EQ(doc.GetViewCount(), 1);
    ASSERT_NE(form->GetFormWindow(), nullptr);
    // The view is not the dialog itself: the dialog is a child window inside it.
    EXPECT_EQ(::GetParent(form->GetFormWindow()), form->m_hWnd);
    // Dialog units; MapDialogRect turns them into pixels by the dialog's font, so the expected
    // size follows the font in use.
    RECT templ{0, 0, 25, 16};
    ::MapDialogRect(form->GetFormWindow(), &templ);
    EXPECT_EQ(form->GetTotalSize(), CFwSize(templ.right, templ.bottom));

    frame->InitialUpdateFrame(&doc, TRUE);
    EXPECT_EQ(form->initialUpdates, 1);
    EXPECT_EQ(frame->GetActiveView(), form);
    frame->DestroyWindow();
    // Destroying the frame destroys the view, which detaches itself from the document while the
    // document still exists.
    EXPECT_EQ(doc.GetViewCount(), 0);
}

TEST(DocView, MissingFormTemplateFailsTheFrame) {
    struct NoTemplateForm : CFwFormView {
        NoTemplateForm() : CFwFormView(9999) {}
    };
    TestApp app;
    auto* frame = new CFwFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(108, WS_OVERLAPPEDWINDOW));
    FrameGuard guard(frame);
    auto* view = new NoTemplateForm;
    EXPECT_FALSE(view->Create(nullptr, nullptr, WS_VISIBLE, CFwRect(0, 0, 10, 10), frame, FW_IDW_PANE_FIRST));
    // A failed creation must also leave no window behind under the pane id.
    EXPECT_EQ(::GetDlgItem(frame->m_hWnd, FW_IDW_PANE_FIRST), nullptr);
}

}  // namespace
