// A folder of 20,000 files listed while the listing window's thread keeps
// answering other messages. Apart from the window tests: it needs no focus
// and runs beside them, so its window stays hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "FilerTestKit.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "misc/win/WideText.h"
#include "viewsupport/win/FilerView.h"

using namespace filertest;

namespace {

// A hidden window that answers a posted message; from posting to answering
// is one round trip through the listing window's thread. Each round trip
// notes its time and how many rows the list gained meanwhile: rows that came
// in while the message waited.
class Pinger {
public:
    explicit Pinger(HWND list) : m_list(list)
    {
        m_hwnd = MakeTestWindow(L"FilerTestPinger", &Proc, this, 0, RECT{}, HWND_MESSAGE);
    }
    ~Pinger() { DestroyWindow(m_hwnd); }
    void Ping()
    {
        if (!m_waiting) {
            m_waiting = true;
            m_postedAt = GetTickCount64();
            m_rowsAtPost = ListView_GetItemCount(m_list);
            PostMessageW(m_hwnd, WM_APP, 0, 0);
        }
    }
    ULONGLONG MedianMs()
    {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0 : times[times.size() / 2];
    }
    std::vector<ULONGLONG> times;
    int mostRowsWaited = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<Pinger*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_APP && self) {
            self->times.push_back(GetTickCount64() - self->m_postedAt);
            self->mostRowsWaited = std::max(self->mostRowsWaited, ListView_GetItemCount(self->m_list) - self->m_rowsAtPost);
            self->m_waiting = false;
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND m_hwnd = nullptr;
    HWND m_list = nullptr;
    bool m_waiting = false;
    ULONGLONG m_postedAt = 0;
    int m_rowsAtPost = 0;
};

// The folder ctest made on the Linux side (Z: is the Linux root), if any.
std::wstring PreparedLoadFolder()
{
    const char* path = std::getenv("PC_FILER_LOAD_FOLDER");
    if (!path || *path != '/')
        return {};
    std::wstring folder = L"Z:" + qn::misc::ToWide(pctest::U(path));
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    return PathExists(folder) ? folder : std::wstring();
}

TEST(FilerLoad, TwentyThousandFilesListWhileTheWindowAnswers)
{
    constexpr int kFiles = 20000;
    std::optional<Scratch> scratch;
    std::wstring folder = PreparedLoadFolder();
    if (folder.empty()) {
        scratch.emplace();
        folder = scratch->Path();
        for (int i = 0; i < kFiles; ++i) {
            wchar_t name[64];
            swprintf(name, 64, L"はがき%05d.pco", i);
            ASSERT_TRUE(MakeFile(*scratch / name));
        }
    }
    FilerHost host(FilerHost::Look::Hidden);
    Pinger pinger(host.List());
    const int idle = host.idleCount;
    ASSERT_TRUE(host.Listing().BrowsePath(folder));
    // The window's thread runs every posted step itself; between batches a
    // posted message of anyone else must get its turn.
    ASSERT_TRUE(pctest::PumpUntil(
        [&] {
            pinger.Ping();
            return host.idleCount > idle;
        },
        120000));
    EXPECT_EQ(ListView_GetItemCount(host.List()), kFiles + 1);
    const ULONGLONG slowest = pinger.times.empty() ? 0 : *std::max_element(pinger.times.begin(), pinger.times.end());
    std::printf("round trips while listing: %zu, median %llu ms, slowest %llu ms, most rows while one waited %d\n",
                pinger.times.size(), pinger.MedianMs(), slowest, pinger.mostRowsWaited);
    EXPECT_GT(pinger.times.size(), 10u) << "the listing came in one piece";
    // What the window does while a message waits is bounded by rows, not by
    // the machine's load: at most the two batches already queued.
    EXPECT_LE(pinger.mostRowsWaited, int(2 * qn::vda::FilerView::kBatchSize)) << "a message waited behind the listing";
    // Timing is shown by the median, so that one stall of a loaded machine
    // does not decide.
    EXPECT_LT(pinger.MedianMs(), 100u);
    EXPECT_EQ(host.Names()[1], L"はがき00000.pco");
    EXPECT_EQ(host.Names()[kFiles], L"はがき19999.pco");
}

}  // namespace
