// Message maps and command routing without windows: chained maps, id
// ranges, shadowing, the route frame -> view -> document -> frame ->
// application, update-command-UI, id-range private messages and interface maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FwCmdTarget.h"

namespace {

// Handlers report here instead of returning text, so a test can check which ones ran and in what
// order. The vector belongs to the running test, so the pointer has to be cleared before that
// vector goes out of scope. While it is null, Log drops the message.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& what) {
    if (g_log) {
        g_log->push_back(what);
    }
}

// The name goes in front of every log entry, which keeps several targets apart when they share one
// log and inherit the same handlers.
class BaseTarget : public CFwCmdTarget {
public:
    std::string name;
    explicit BaseTarget(std::string n = "base") : name(std::move(n)) {}

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnShared() { Log(name + ":base-shared"); }
    void OnBaseOnly() { Log(name + ":base-only"); }
    void OnRange(UINT id) { Log(name + ":range" + std::to_string(id)); }
    void OnUpdateShared(CFwCmdUI* ui) { ui->SetCheck(1); Log(name + ":update-shared"); }
};

// Id 100 has two entries, one for the command and one for the update. The notification code
// chooses between them, so FW_CN_COMMAND never ends up in OnUpdateShared.
FW_BEGIN_MESSAGE_MAP(BaseTarget, CFwCmdTarget)
    FW_ON_COMMAND(100, OnShared)
    FW_ON_COMMAND(101, OnBaseOnly)
    FW_ON_COMMAND_RANGE(200, 209, OnRange)
    FW_ON_UPDATE_COMMAND_UI(100, OnUpdateShared)
FW_END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    using BaseTarget::BaseTarget;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnShared() { Log(name + ":derived-shared"); }
    // The result decides whether the command counts as handled. For 301 the handler runs and logs,
    // yet OnCmdMsg still returns FALSE.
    BOOL OnMaybe(UINT id) {
        Log(name + ":maybe" + std::to_string(id));
        return id == 300;  // only 300 counts as handled
    }
};

// Only 100 is repeated from the base map, and this map is searched first. Command 101, the range
// 200 to 209 and the update entry for 100 are found by going on to BaseTarget.
FW_BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
    FW_ON_COMMAND(100, OnShared)
    FW_ON_COMMAND_EX_RANGE(300, 301, OnMaybe)
FW_END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntryShadowsBaseAndBaseEntriesStillReached) {
    std::vector<std::string> log;
    g_log = &log;
    DerivedTarget target("t");
    EXPECT_TRUE(target.OnCmdMsg(100, FW_CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(101, FW_CN_COMMAND, nullptr, nullptr));
    // 102 is in neither map, so the search runs off the end of the chain and nothing is logged.
    EXPECT_FALSE(target.OnCmdMsg(102, FW_CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"t:derived-shared", "t:base-only"}));
    g_log = nullptr;
}

// The two expectations are independent, because a handler can run and still refuse the command, as
// 301 does.
struct RangeCase {
    UINT id;
    bool handled;
    const char* logged;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its output.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "id" << c.id;
}

class MessageMapRange : public testing::TestWithParam<RangeCase> {};

TEST_P(MessageMapRange, IdRangeBoundsAndHandledResults) {
    std::vector<std::string> log;
    g_log = &log;
    DerivedTarget target("t");
    const RangeCase& c = GetParam();
    EXPECT_EQ(target.OnCmdMsg(c.id, FW_CN_COMMAND, nullptr, nullptr) != FALSE, c.handled);
    if (*c.logged) {
        // The whole log is compared, so a second handler answering the same id would fail the case
        // too.
        EXPECT_EQ(log, std::vector<std::string>{c.logged});
    } else {
        EXPECT_TRUE(log.empty());
    }
    g_log = nullptr;
}

// Both bounds of the range belong to it: 200 and 209 are handled, 199 and 210 are not.
INSTANTIATE_TEST_SUITE_P(Cases, MessageMapRange,
                         testing::Values(RangeCase{199, false, ""}, RangeCase{200, true, "t:range200"},
                                         RangeCase{209, true, "t:range209"}, RangeCase{210, false, ""},
                                         RangeCase{300, true, "t:maybe300"},
                                         RangeCase{301, false, "t:maybe301"}));

TEST(MessageMap, HandlerInfoReportsWithoutCalling) {
    std::vector<std::string> log;
    g_log = &log;
    DerivedTarget target("t");
    FwHandlerInfo info;
    // A non-null info turns the call into a question: it returns TRUE and fills in the target and
    // the handler, but the handler does not run. 205 is found in the base map, and the reported
    // target is still the derived object.
    EXPECT_TRUE(target.OnCmdMsg(205, FW_CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_NE(info.pmf, nullptr);
    EXPECT_TRUE(log.empty());
    g_log = nullptr;
}

// ---------------------------------------------------------------------------
// Routing with stub targets: a frame that asks its active view, the view
// that asks its document, then the frame's own map, then the application.

class StubApp : public BaseTarget {
public:
    StubApp() : BaseTarget("app") {}
};

class StubDoc : public BaseTarget {
public:
    StubDoc() : BaseTarget("doc") {}
};

class StubView : public BaseTarget {
public:
    StubView() : BaseTarget("view") {}
    StubDoc* doc = nullptr;
    // The view tries its own map first and passes on to the document only what it did not handle.
    // The qualified call is needed, since an unqualified one would recurse into this override.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override {
        Log("route:view");
        if (BaseTarget::OnCmdMsg(id, code, extra, info)) {
            return TRUE;
        }
        // Logged before the null check, so the entry shows that the route got this far and not
        // that a document exists.
        Log("route:doc");
        return doc && doc->OnCmdMsg(id, code, extra, info);
    }
};

class StubFrame : public BaseTarget {
public:
    StubFrame() : BaseTarget("frame") {}
    StubView* view = nullptr;
    StubApp* app = nullptr;
    // The view gets the first chance and brings its document along, then comes the frame's own
    // map, then the application. The first TRUE ends the route.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override {
        if (view && view->OnCmdMsg(id, code, extra, info)) {
            return TRUE;
        }
        Log("route:frame");
        if (BaseTarget::OnCmdMsg(id, code, extra, info)) {
            return TRUE;
        }
        Log("route:app");
        return app && app->OnCmdMsg(id, code, extra, info);
    }
};

// The targets are members of one fixture and point at each other without owning anything. Each
// test gets a fresh set and an empty log.
class Routing : public testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        frame.view = &view;
        frame.app = &app;
        view.doc = &doc;
    }
    // Runs even when an assertion ended the test early, so g_log does not outlive the vector it
    // points at.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    StubApp app;
    StubDoc doc;
    StubView view;
    StubFrame frame;
};

TEST_F(Routing, ViewAnswersFirst) {
    // All four targets inherit an entry for 100, so the single handler entry in the log proves
    // that the route stopped at the view.
    EXPECT_TRUE(frame.OnCmdMsg(100, FW_CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"route:view", "view:base-shared"}));
}

TEST_F(Routing, UnansweredCommandVisitsEveryTargetInOrder) {
    // No map holds 555, so only the route markers appear, one for each step.
    EXPECT_FALSE(frame.OnCmdMsg(555, FW_CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"route:view", "route:doc", "route:frame", "route:app"}));
}

// A view whose update handler only looks and lets the route go on.
class LookingView : public StubView {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnUpdateLook(CFwCmdUI* ui) {
        Log("view:look");
        // Makes the dispatch come back as unhandled although the handler ran, so
        // StubView::OnCmdMsg goes on to the document.
        ui->ContinueRouting();
    }
};

// This entry shadows the inherited update entry for 100, which is why the log shows no
// view:update-shared.
FW_BEGIN_MESSAGE_MAP(LookingView, StubView)
    FW_ON_UPDATE_COMMAND_UI(100, OnUpdateLook)
FW_END_MESSAGE_MAP()

TEST_F(Routing, ContinueRoutingLetsTheNextTargetSeeTheUpdate) {
    LookingView looking;
    looking.doc = &doc;
    // Replaces the fixture's view with a local, so the frame must not route anything after the
    // test body ends.
    frame.view = &looking;
    CFwCmdUI ui;
    ui.m_nID = 100;
    EXPECT_TRUE(ui.DoUpdate(&frame, FALSE));
    EXPECT_EQ(log, (std::vector<std::string>{"route:view", "view:look", "route:doc", "doc:update-shared"}));
}

// ---------------------------------------------------------------------------
// Update-command-UI: DoUpdate disables items nobody answers only when asked.

class RecordingCmdUI : public CFwCmdUI {
public:
    void Enable(BOOL on) override {
        enabled = on;
        ++enableCalls;
        // The override replaces the base method completely, so it has to record the change itself.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { this->check = check; }
    BOOL enabled = TRUE;
    int enableCalls = 0;
    // The update handler in these maps sets 1, so -1 at the end means that no handler called
    // SetCheck.
    int check = -1;
};

// Handled is what DoUpdate returns and disabled is the state afterwards. They are kept apart
// because 101 is unhandled yet stays enabled.
struct UpdateCase {
    UINT id;
    BOOL disableIfNoHandler;
    bool handled;
    bool disabled;
    int check;
};

void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << "id" << c.id << (c.disableIfNoHandler ? "-disable" : "-keep");
}

class UpdateUI : public testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateUI, DisablesOnlyItemsWithoutAnyHandlerWhenAsked) {
    const UpdateCase& c = GetParam();
    DerivedTarget target("t");
    RecordingCmdUI ui;
    ui.m_nID = c.id;
    EXPECT_EQ(ui.DoUpdate(&target, c.disableIfNoHandler) != FALSE, c.handled);
    EXPECT_EQ(!ui.enabled, c.disabled);
    EXPECT_EQ(ui.check, c.check);
}

// 101 and 777 both lack an update handler. What separates them is the command entry for 101, which
// is enough to keep the item enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateUI,
    testing::Values(UpdateCase{100, TRUE, true, false, 1},    // update handler answers
                    UpdateCase{101, TRUE, false, false, -1},  // command handler only: stays enabled
                    UpdateCase{777, TRUE, false, true, -1},   // nobody: disabled
                    UpdateCase{777, FALSE, false, false, -1}, // nobody, not asked: unchanged
                    UpdateCase{0xF060, TRUE, false, false, -1}));  // system command: untouched

// ---------------------------------------------------------------------------
// Private messages with an id range (signatures 12 and 13), found along the chain.

class FocusBase : public CFwCmdTarget {
public:
    std::vector<std::string> calls;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnBaseFocus(WPARAM id) { calls.push_back("base13:" + std::to_string(id)); }
};

FW_BEGIN_MESSAGE_MAP(FocusBase, CFwCmdTarget)
    FW_ON_ID_MESSAGE_RANGE(0x3FF, 10, 19, OnBaseFocus)
FW_END_MESSAGE_MAP()

class FocusDerived : public FocusBase {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnFocusAny() { calls.push_back("derived12"); }
    // Its range covers the ids used in the test but under another message number, so a lookup that
    // matched on the id alone would show up in calls.
    void OnOtherMessage(WPARAM) { calls.push_back("wrong-message"); }
};

FW_BEGIN_MESSAGE_MAP(FocusDerived, FocusBase)
    FW_ON_ID_MESSAGE_RANGE_VOID(0x3FF, 15, 30, OnFocusAny)
    FW_ON_ID_MESSAGE_RANGE(0x3FE, 10, 30, OnOtherMessage)
FW_END_MESSAGE_MAP()

TEST(IdMessage, EveryEntryOfTheChainWhoseRangeHoldsTheIdIsCalled) {
    FocusDerived target;
    // 16 lies in 15 to 30 and in 10 to 19, so both handlers run, the derived one first, and the
    // result is the number of calls. 25 lies only in the derived range, and 31 is past both.
    EXPECT_EQ(target.DispatchIdMessage(0x3FF, 16, 16), 2);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"derived12", "base13:16"}));
    target.calls.clear();
    EXPECT_EQ(target.DispatchIdMessage(0x3FF, 25, 25), 1);
    EXPECT_EQ(target.DispatchIdMessage(0x3FF, 31, 31), 0);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"derived12"}));
}

TEST(IdMessage, TheLibrarysOwnWalkSeesSignatureNumbers12And13) {
    // The dialog base reads the entries itself; the numbers are fixed.
    EXPECT_EQ(static_cast<UINT>(FwSig_vv), 12u);
    EXPECT_EQ(static_cast<UINT>(FwSig_vw), 13u);
}

// ---------------------------------------------------------------------------
// Interface maps and external reference counting.

const IID IID_ITestA = {0x1a2b3c4d, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
// Both ids agree in their first three fields and differ only in the last eight bytes, so a lookup
// has to compare the whole IID to tell them apart.
const IID IID_ITestB = {0x1a2b3c4d, 0x1111, 0x2222, {8, 7, 6, 5, 4, 3, 2, 1}};

struct ITestA : IUnknown {
    virtual int STDMETHODCALLTYPE Value() = 0;
};
struct ITestB : IUnknown {
    virtual int STDMETHODCALLTYPE Twice() = 0;
};

class ComObject : public CFwCmdTarget {
public:
    // The flag lives in the test, because the object itself can no longer be asked once its last
    // reference is gone.
    explicit ComObject(bool* released) : m_released(released) {}
    int m_value = 21;
    void OnLastRelease() override {
        *m_released = true;
        // Called last, since m_released is a member and must not be read after the base has
        // disposed of the object.
        CFwCmdTarget::OnLastRelease();
    }

    FW_BEGIN_INTERFACE_PART(A, ITestA)
        int STDMETHODCALLTYPE Value() override;
    FW_END_INTERFACE_PART(A)
    FW_BEGIN_INTERFACE_PART(B, ITestB)
        int STDMETHODCALLTYPE Twice() override;
    FW_END_INTERFACE_PART(B)

protected:
    FW_DECLARE_INTERFACE_MAP()
    bool* m_released;
};

// A stands first, and the test below expects a query for IID_IUnknown to return that part
// whichever interface it is asked through.
FW_BEGIN_INTERFACE_MAP(ComObject, CFwCmdTarget)
    FW_INTERFACE_PART(ComObject, IID_ITestA, A)
    FW_INTERFACE_PART(ComObject, IID_ITestB, B)
FW_END_INTERFACE_MAP()

FW_IMPLEMENT_IUNKNOWN(ComObject, A)
FW_IMPLEMENT_IUNKNOWN(ComObject, B)

int ComObject::XA::Value() {
    // Here this is the nested part and not the ComObject. The prologue supplies pThis, the object
    // that contains the part.
    FW_METHOD_PROLOGUE(ComObject, A);
    return pThis->m_value;
}

int ComObject::XB::Twice() {
    FW_METHOD_PROLOGUE(ComObject, B);
    return pThis->m_value * 2;
}

TEST(InterfaceMap, LookupReachesTheOwnerAndTheLastReleaseDeletes) {
    bool released = false;
    auto* object = new ComObject(&released);
    ITestA* a = nullptr;
    ASSERT_EQ(object->ComQueryInterface(IID_ITestA, reinterpret_cast<void**>(&a)), S_OK);
    EXPECT_EQ(a->Value(), 21);
    ITestB* b = nullptr;
    // Asking A for B works because the query goes to the owner's map, which lists both parts.
    ASSERT_EQ(a->QueryInterface(IID_ITestB, reinterpret_cast<void**>(&b)), S_OK);
    EXPECT_EQ(b->Twice(), 42);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(a));  // one identity
    // Starts non-null so that the check below proves a failed query clears the pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->ComQueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // One reference from the creator and one from each of the three successful queries. The
    // refused IDispatch query adds none.
    EXPECT_EQ(object->GetRefCount(), 4);
    unknown->Release();
    b->Release();
    a->Release();
    // Three releases bring the count from 4 to 1, so the object must still be alive here.
    EXPECT_FALSE(released);
    object->ComRelease();  // the creator's reference
    EXPECT_TRUE(released);
}

}  // namespace
