/*
 * Supplies the window class, parent window and lookup helpers that the control tests share.
 * CreateParent first makes sure that the application object exists, then CreateTestControl
 * registers the class on demand and creates a child, and TestControlOf leads from that window back
 * to its object. Events of the child reach EventRecorder through the sink map and are appended to
 * m_events in the order they arrive.
 */
#include "ControlTestSupport.h"

#include "framework/FwException.h"
#include "framework/FwWinApp.h"
#include "uilib/controls/QxControlClass.h"

int TestControl::s_live = 0;

namespace {

// The framework's windows need an application; exceptions in window
// procedures are not shown in tests.
class ControlTestApp : public CFwWinApp {
public:
    ControlTestApp() : CFwWinApp("ControlTest") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};
// The static is built on the first call and lives until the process ends, so repeated calls are
// harmless.
void EnsureApp() {
    static ControlTestApp app;
}

CQxControlClass g_testControlClass(L"QxTestControlKey", L"QxTestControl", &CreateLibraryControl<TestControl>, 0x88);
}

// Records the key before it may be cleared, so the event keeps the original value. Writing 0 back
// tells the control to swallow the key.
BOOL EventRecorder::OnKeyDown(UINT, short* key, short) {
    Add(-602);
    m_events.back().button = *key;
    if (*key == m_zeroKey)
        *key = 0;
    return TRUE;
}

BOOL EventRecorder::OnKeyPress(UINT, short* ch) {
    Add(-603);
    m_events.back().button = *ch;
    if (m_replaceChar)
        *ch = m_replaceChar;
    return TRUE;
}

std::vector<DISPID> EventRecorder::Ids() const {
    std::vector<DISPID> ids;
    for (const RecordedEvent& e : m_events)
        ids.push_back(e.id);
    return ids;
}

// The range takes events from children with any id from 1 to 0xFFFF, so one recorder serves
// several controls.
FW_BEGIN_EVENTSINK_MAP(EventRecorder, CFwWnd)
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -600, OnClick, reinterpret_cast<const BYTE*>(""))
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -601, OnDblClick, reinterpret_cast<const BYTE*>(""))
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -602, OnKeyDown, reinterpret_cast<const BYTE*>("\x42\x02"))
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -603, OnKeyPress, reinterpret_cast<const BYTE*>("\x42"))
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -604, OnKeyUp, reinterpret_cast<const BYTE*>("\x42\x02"))
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -605, OnMouseDown, reinterpret_cast<const BYTE*>("\x02\x02\x03\x03"))
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -606, OnMouseMove, reinterpret_cast<const BYTE*>("\x02\x02\x03\x03"))
    FW_ON_EVENT_RANGE(EventRecorder, 1, 0xFFFF, -607, OnMouseUp, reinterpret_cast<const BYTE*>("\x02\x02\x03\x03"))
FW_END_EVENTSINK_MAP()

bool CreateParent(CFwWnd& parent) {
    EnsureApp();
    BOOL ok = parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 300, 200, nullptr, 0);
    return ok != FALSE;
}

HWND CreateTestControl(HWND parent, int id, DWORD style) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (!RegisterLibraryClassByName(L"QxTestControl", instance))
        return nullptr;
    return ::CreateWindowExA(0, "QxTestControl", "", style, 10, 10, 100, 30, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}

// Gives null if the control is of another class.
TestControl* TestControlOf(HWND hwnd) { return dynamic_cast<TestControl*>(CQxCustomControl::FromHandle(hwnd)); }
