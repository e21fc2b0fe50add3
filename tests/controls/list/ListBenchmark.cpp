// Filling the list box with 10,000 rows and scrolling to the end, against
// the system's LISTBOX doing the same in the same run.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/list/ListControls.h"
#include "framework/FwWinApp.h"
#include "uilib/controls/QxControlClass.h"

namespace {

constexpr int kMaxRows = 10000;

class BenchmarkApp : public CFwWinApp {
public:
    BenchmarkApp() : CFwWinApp("ListBenchmark") {}
};

// Rows as an address book lists them: a name and a number, in code page 932.
const std::vector<std::string>& Rows() {
    static std::vector<std::string> rows = [] {
        const wchar_t* names[] = {L"佐藤 花子", L"鈴木 一郎", L"髙橋 健太", L"田中 美咲", L"渡邊 翔"};
        std::vector<std::string> made;
        for (int i = 0; i < kMaxRows; ++i) {
            std::wstring text = std::wstring(names[i % 5]) + L" " + std::to_wstring(i);
            char bytes[64] = {};
            ::WideCharToMultiByte(932, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
            made.emplace_back(bytes);
        }
        return made;
    }();
    return rows;
}

HWND Host() {
    static BenchmarkApp app;
    static HWND host = [] {
        InstallListControls();
        RegisterLibraryClassByName(L"QNListBox10", ::GetModuleHandleA(nullptr));
        return ::CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
    }();
    return host;
}

void FillAndScroll(benchmark::State& state, const char* windowClass, DWORD style, bool holdRedraw = false) {
    HWND host = Host();
    const std::vector<std::string>& all = Rows();
    std::vector<std::string> rows(all.begin(), all.begin() + state.range(0));
    const int count = static_cast<int>(rows.size());
    for (auto _ : state) {
        HWND list = ::CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 0, 0, 300, 300,
                                      host, reinterpret_cast<HMENU>(1), ::GetModuleHandleA(nullptr), nullptr);
        if (holdRedraw)
            ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        for (const std::string& row : rows)
            ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        if (holdRedraw)
            ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
        ::UpdateWindow(list);
        benchmark::DoNotOptimize(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        ::DestroyWindow(list);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SystemListBox(benchmark::State& state) {
    FillAndScroll(state, "LISTBOX", LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY);
}
// The usual way to fill a system list box quickly: drawing held meanwhile.
void BM_SystemListBoxHeld(benchmark::State& state) {
    FillAndScroll(state, "LISTBOX", LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, true);
}
void BM_QNListBox(benchmark::State& state) { FillAndScroll(state, "QNListBox10", 0); }

// 10,000 rows is the goal (within twice the held system list box); 1,000
// shows how each grows. Under Wine the system list box drawn row by row
// takes seconds per thousand rows, so it runs once, on 1,000.
BENCHMARK(BM_SystemListBox)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SystemListBoxHeld)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QNListBox)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
