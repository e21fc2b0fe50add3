// A folder of 20,000 files listed while the listing window's thread keeps
// answering other messages. Apart from the window tests: it needs no focus
// and runs beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "FilerTestKit.h"
#include "WindowTestKit.h"

using namespace filertest;

namespace {

// A hidden window that answers a posted message; the time from posting to
// answering is one round trip through the listing window's thread.
class Pinger {
public:
    Pinger() { m_hwnd = MakeTestWindow(L"FilerTestPinger", &Proc, this, 0, RECT{}, HWND_MESSAGE); }
    ~Pinger() { DestroyWindow(m_hwnd); }
    void Ping()
    {
        if (!m_waiting) {
            m_waiting = true;
            PostMessageW(m_hwnd, WM_APP, 0, static_cast<LPARAM>(GetTickCount64()));
        }
    }
    int answered = 0;
    ULONGLONG slowest = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP) {
            auto* self = reinterpret_cast<Pinger*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            self->slowest = std::max(self->slowest, GetTickCount64() - static_cast<ULONGLONG>(lParam));
            ++self->answered;
            self->m_waiting = false;
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND m_hwnd = nullptr;
    bool m_waiting = false;
};

TEST(FilerLoad, TwentyThousandFilesListWhileTheWindowAnswers)
{
    Scratch dir;
    constexpr int kFiles = 20000;
    for (int i = 0; i < kFiles; ++i) {
        wchar_t name[64];
        swprintf(name, 64, L"はがき%05d.pco", i);
        ASSERT_TRUE(MakeFile(dir / name));
    }
    FilerHost host;
    Pinger pinger;
    const int idle = host.idleCount;
    ASSERT_TRUE(host.Listing().BrowsePath(dir.Path()));
    // The window's thread runs every posted step itself; between batches a
    // posted message of anyone else must get its turn.
    ASSERT_TRUE(pctest::PumpUntil(
        [&] {
            pinger.Ping();
            return host.idleCount > idle;
        },
        120000));
    EXPECT_EQ(ListView_GetItemCount(host.List()), kFiles + 1);
    std::printf("round trips while listing: %d, slowest %llu ms\n", pinger.answered, pinger.slowest);
    EXPECT_GT(pinger.answered, 10) << "the listing came in one piece";
    EXPECT_LT(pinger.slowest, 100u) << "a posted message waited behind the listing";
    EXPECT_EQ(host.Names()[1], L"はがき00000.pco");
    EXPECT_EQ(host.Names()[kFiles], L"はがき19999.pco");
}

}  // namespace
