// Scrolling the address list of a 100,000-record book page by page from top
// to bottom, against drawing the same rows and columns of text with
// ExtTextOutW in the same run. Reports the slowest page of each run.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SampleBook.h"
#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/win/AdlGridControl.h"
#include "addressbook/win/GridCell.h"
#include "framework/FwOleControlSite.h"
#include "runtime/win/SprDispatch.h"

namespace {

// Times the painting of the address list against plain GDI calls on the same texts. Setup builds
// the book, the host window, the grid control and a copy of the shown texts once, and the four
// benchmarks share them; the first to run builds them ahead of its timed loop. The paging
// benchmarks also clock each page by themselves with Now(), because the library reports whole
// passes and a single slow page would vanish in the average.
constexpr int kRecords = 100000;
constexpr int kWidth = 1000, kHeight = 700;

struct Fixture {
    HWND host = nullptr;
    HWND grid = nullptr;
    IDispatch* dispatch = nullptr;
    // texts[row][c] belongs to layout.columns()[c]; the baseline takes the cell widths by the same
    // index.
    std::vector<std::vector<std::wstring>> texts;  // the baseline's rows, by shown column
};

// The order matters: the larger book replaces the current one after ADL_AppInit and before it is
// filled, the control class is registered before its factory is looked up, and AttachedGrid() is
// read after ADL_SetBookObj has been given the control. The function-local static makes later
// calls return the same fixture.
Fixture& Setup()
{
    static Fixture f = [] {
        Fixture made;
        ADL_AppInit();
        // A book beyond the product's record limit, for the scale of the goal.
        qn::adl::api::State().book = std::make_unique<qn::adl::Book>(qn::adl::Book::Clock{}, kRecords);
        adltest::FillSampleBook(kRecords);
        ADL_JmpRecordTopItemTop();
        made.host = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
        qn::adl::RegisterAddressListControl();
        FwControlCreateParams params{"", WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, made.host, 7011, nullptr, 0};
        made.grid = FwFindInProcControl(qn::adl::kAddressListClsid)(qn::adl::kAddressListClsid, params,
                                                                    &made.dispatch);
        auto data = qn::spr::MakeDispatchData(made.dispatch);
        ADL_SetBookObj(data.get());
        qn::adl::Book& book = *qn::adl::api::State().book;
        const auto& layout = qn::adl::AttachedGrid()->Layout();
        made.texts.resize(kRecords);
        for (int row = 0; row < kRecords; ++row) {
            // Book positions count from 1, rows here from 0.
            const int rid = book.ridAt(row + 1);
            for (const auto& column : layout.columns()) {
                const std::u16string t = qn::adl::ShownCellText(book, rid, column.item);
                // char16_t and wchar_t are distinct types of equal size on Windows, so the units
                // are copied one by one. Doing it here keeps lookups and conversion out of the
                // baseline's time.
                made.texts[row].emplace_back(t.begin(), t.end());
            }
        }
        return made;
    }();
    return f;
}

// Milliseconds from the performance counter. At 10,000,000 ticks a second, 25,000 ticks give 2.5.
double Now()
{
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

void BM_GridPageByPage(benchmark::State& state)
{
    Fixture& f = Setup();
    double slowest = 0;
    int pages = 0;
    for (auto _ : state) {
        SendMessageW(f.grid, WM_VSCROLL, SB_TOP, 0);
        // Paints the top page now, so that its cost is not charged to the first page timed.
        UpdateWindow(f.grid);
        const auto& layout = qn::adl::AttachedGrid()->Layout();
        // The layout is a reference to the grid's own, so firstRow() moves with each scroll
        // message; the loop ends at the last possible top row.
        while (layout.firstRow() < layout.lastFirstRow()) {
            const double start = Now();
            SendMessageW(f.grid, WM_VSCROLL, SB_PAGEDOWN, 0);
            // Forces the pending paint before the clock is read; otherwise the page would be timed
            // without its drawing.
            UpdateWindow(f.grid);
            slowest = std::max(slowest, Now() - start);
            ++pages;
        }
    }
    // pages adds up over all passes; the flag divides it by the iterations, giving pages per pass.
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    state.counters["slowest_page_ms"] = slowest;
}

// The baseline: the same rows and columns drawn straight to the host window, with the grid's
// metrics but without its logic.
void BM_ExtTextOutPageByPage(benchmark::State& state)
{
    Fixture& f = Setup();
    const auto& layout = qn::adl::AttachedGrid()->Layout();
    const auto& m = layout.metrics();
    const int page = layout.pageRows();
    HDC dc = GetDC(f.host);
    // A negative height asks for the character height, not the cell height: a row of 20 gives 15.
    HFONT font = CreateFontW(-m.rowHeight + 5, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                             L"MS UI Gothic");
    HGDIOBJ old = SelectObject(dc, font);
    double slowest = 0;
    for (auto _ : state) {
        // Draws full pages and leaves out a shorter rest: with 30 rows a page, 3,333 pages are
        // drawn and the last 10 rows are not.
        for (int top = 0; top + page <= kRecords; top += page) {
            const double start = Now();
            for (int row = top; row < top + page; ++row) {
                const int y = m.headerHeight + (row - top) * m.rowHeight;
                int x = m.rowHeaderWidth;
                for (size_t c = 0; c < f.texts[row].size() && x < kWidth; ++c) {
                    const int w = layout.columns()[c].width;
                    const RECT box{x, y, x + w, y + m.rowHeight};
                    const std::wstring& t = f.texts[row][c];
                    // ETO_OPAQUE fills the cell's background in the same call, and ETO_CLIPPED
                    // keeps long text inside its column.
                    ExtTextOutW(dc, x + 3, y + 2, ETO_CLIPPED | ETO_OPAQUE, &box, t.c_str(),
                                static_cast<UINT>(t.size()), nullptr);
                    x += w;
                }
            }
            // GDI may hold calls back in a batch; flushing puts their cost inside this page's
            // time.
            GdiFlush();
            slowest = std::max(slowest, Now() - start);
        }
    }
    // A font must not be deleted while it is selected into a device context.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(f.host, dc);
    state.counters["slowest_page_ms"] = slowest;
}

// Painting one page of the list, without scrolling.
void BM_GridRepaintOnly(benchmark::State& state)
{
    Fixture& f = Setup();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Marks the whole client area; without an invalid region UpdateWindow would paint
            // nothing.
            InvalidateRect(f.grid, nullptr, FALSE);
            UpdateWindow(f.grid);
        }
    }
}
// What a system scroll bar would cost each page (the list draws its own):
// setting its position redraws it.
void BM_SetScrollPos(benchmark::State& state)
{
    Fixture& f = Setup();
    HWND bar = CreateWindowExW(0, L"STATIC", L"bar", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 40, kHeight, f.host,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    // Positions run from 0 to 990 in steps of 10, so each call after the first moves the thumb.
    SetScrollRange(bar, SB_VERT, 0, 1000, FALSE);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) SetScrollPos(bar, SB_VERT, i * 10, TRUE);
    DestroyWindow(bar);
}
// The fixed count stops the library from repeating the run to fill its minimum time; the result is
// for the whole hundred.
BENCHMARK(BM_SetScrollPos)->Unit(benchmark::kMillisecond)->Iterations(1);  // 100 positions
BENCHMARK(BM_GridRepaintOnly)->Unit(benchmark::kMillisecond)->Iterations(1);  // 100 pages
BENCHMARK(BM_ExtTextOutPageByPage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GridPageByPage)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
