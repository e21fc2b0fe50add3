/*
 * Sets up the objects that the command tests share. Frame loads the command table and key table
 * from the test program's own resources and connects them to a status and a sink window, whose
 * window procedure records each WM_COMMAND. FakeView answers the status's questions from plain
 * fields that a test can set.
 */
#include "CommandTestSupport.h"

#include <gtest/gtest.h>

namespace cmdtest {

std::string ResourceBytes(WORD type) {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceExW(self, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(kTableName), 1041);
    // A missing resource gives an empty string, so callers should check for that before indexing
    // into it.
    if (!found) return {};
    auto* data = static_cast<const char*>(LockResource(LoadResource(self, found)));
    // Resource memory is read-only, so the bytes are copied and tests can change them.
    return std::string(data, SizeofResource(self, found));
}

namespace {
LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        auto* sink = reinterpret_cast<CommandSink*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // Messages sent while the window is being created arrive before the pointer has been
        // stored, so it may still be null.
        if (sink) sink->commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

CommandSink::CommandSink() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CommandTestSink";
    // Registration fails harmlessly for a second sink, since the class already exists and can be
    // used again.
    RegisterClassW(&wc);
    m_hwnd = CreateWindowW(L"CommandTestSink", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           wc.hInstance, nullptr);
    // The window keeps this address, so a sink must stay where it was constructed.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CommandSink::~CommandSink() { DestroyWindow(m_hwnd); }

// Records each question, including those it cannot answer; unknown codes return -1 and leave the
// output untouched.
long FakeView::Invoke(int code, const void* in, void* out) {
    codes.push_back(code);
    if (code == 1120) {
        if (undoRedo < 0) return -1;
        *static_cast<long*>(out) = undoRedo;
        return 0;
    }
    if (code == 1003) {
        *static_cast<long*>(out) = confirmedProgId == static_cast<const wchar_t*>(in) ? 1 : 0;
        return 0;
    }
    return -1;
}

Frame::Frame(CQxCmdStatus* given) : status(given) {
    if (!status) {
        ownStatus = std::make_unique<CQxCmdStatus>();
        status = ownStatus.get();
    }
    // The steps depend on each other: the key table is given the loaded command information, and
    // the profile is set before the assignments that are checked against it. The status is
    // attached last, when both tables are ready.
    EXPECT_EQ(0, info.LoadDefaultTable(kTableName));
    keys.SetCmdInfo(&info);
    EXPECT_EQ(0, keys.LoadDefinition(nullptr, kTableName, 1041, 1, 1001, 12));
    keys.SetProfile(L"PtaPta", 0x0100, 1);
    EXPECT_EQ(0, keys.LoadAssignments(nullptr, kTableName));
    keys.SetMainWindow(sink.hwnd());
    info.SetKeyTable(&keys);
    EXPECT_TRUE(info.AttachStatus(status));
}

}  // namespace cmdtest
