// The listing window over real folders: names as the user wrote them, long
// paths, a folder that disappears, and reports still queued when the window
// goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "filer/FilerEnumSink.h"
#include "filer/FilerMessages.h"
#include "viewsupport/win/FileOperations.h"
#include "viewsupport/win/FolderListing.h"

using namespace filertest;

namespace {

// Names a user keeps: kanji, kana with voiced marks, half-width kana, full-width
// brackets and digits, and characters that have no CP932 form at all.
const char* const kJapaneseNames[] = {
    "三重県の住所録.qnr", "年賀状２０２７（家族）.pco", "がぎぐげご・パピプペポ.txt", "ﾊﾝｶｸｶﾞｷﾞ.txt",
    "𠮷野家の地図.txt",   "髙橋さん宛.txt",            "한국의 친구.txt",           "Ünïcödé ☃.txt",
};

TEST(FilerListing, ShowsAndOpensNamesAsWritten)
{
    Scratch dir;
    std::vector<std::wstring> expected;
    std::size_t bytes = 0;
    for (const char* name : kJapaneseNames) {
        bytes += std::string(name).size();
        expected.push_back(Widen(name));
        ASSERT_TRUE(MakeFile(dir / expected.back(), name)) << name;
    }
    ASSERT_TRUE(MakeFolder(dir / L"写真フォルダー"));
    FilerHost host;
    ASSERT_TRUE(host.BrowseAndWait(dir.Path()));
    auto names = host.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], L"..");  // the up entry leads
    EXPECT_EQ(names[1], L"写真フォルダー");  // folders before files
    for (const auto& name : expected) {
        const int index = host.IndexOf(name);
        ASSERT_GE(index, 0) << Narrow(name);
        // Opening hands the owner the very file: its content reads back.
        host.accepted.clear();
        SendMessageW(host.List(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(host.ItemCentre(index).x, host.ItemCentre(index).y));
        ASSERT_EQ(host.accepted.size(), 1u) << Narrow(name);
        EXPECT_EQ(ReadText(host.accepted[0]), Narrow(name));
    }
    EXPECT_EQ(host.totalText, L"合計" + std::to_wstring(expected.size() + 1) + L"個(" + std::to_wstring(bytes) + L" バイト)");
    pctest::SaveScreenshot(pctest::CaptureClient(host.Owner()), "filer-list");
}

TEST(FilerListing, EntersFoldersPastTheOldPathLimit)
{
    Scratch dir;
    std::wstring folder = dir.Path();
    std::vector<std::wstring> chain;
    while (folder.size() < 300) {  // well past MAX_PATH
        chain.push_back(L"とても長いフォルダーの名前です_" + std::to_wstring(chain.size()));
        folder += L"\\" + chain.back();
        ASSERT_TRUE(MakeFolder(folder));
    }
    ASSERT_TRUE(MakeFile(folder + L"\\奥の住所録.csv", "deep"));
    FilerHost host;
    ASSERT_TRUE(host.BrowseAndWait(dir.Path()));
    for (const auto& name : chain) {
        const int index = host.IndexOf(name);
        ASSERT_GE(index, 0) << Narrow(name);
        const int idle = host.idleCount;
        ASSERT_TRUE(host.Listing().OpenItem(index));
        ASSERT_TRUE(pctest::PumpUntil([&] { return host.idleCount > idle; }, 10000));
    }
    EXPECT_EQ(host.Listing().CurrentFolder(), folder);
    const int file = host.IndexOf(L"奥の住所録.csv");
    ASSERT_GE(file, 0);
    ASSERT_TRUE(host.Listing().OpenItem(file));
    ASSERT_EQ(host.accepted.size(), 1u);
    EXPECT_EQ(ReadText(host.accepted[0]), "deep");
    // And back up through the up entry.
    const int idle = host.idleCount;
    ASSERT_TRUE(host.Listing().OpenItem(0));
    ASSERT_TRUE(pctest::PumpUntil([&] { return host.idleCount > idle; }, 10000));
    EXPECT_GE(host.IndexOf(chain.back()), 0);
}

// Waits without pumping until n batches wait in the listing window's queue:
// the view then holds the rest of the listing back.
bool WaitForQueuedBatches(HWND listing, int n)
{
    return pctest::WaitUntil(
        [&] {
            MSG msg;
            int count = 0;
            // Count by taking them out and putting them back in order.
            std::vector<MSG> taken;
            while (PeekMessageW(&msg, listing, filer::kMsgFirstEvent, filer::kMsgLastEvent, PM_REMOVE))
                taken.push_back(msg);
            for (const MSG& m : taken) {
                count += m.message == filer::kMsgItemBatch;
                PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
            }
            return count >= n;
        },
        20000, 10);
}

TEST(FilerListing, FolderThatIsGoneGivesAnEmptyListThatSaysSo)
{
    const struct {
        const char* label;
        bool removeWhileListed;
    } cases[] = {{"missing before browsing", false}, {"removed while listed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Scratch dir;
        const std::wstring folder = dir / L"消える住所録フォルダー";
        FilerHost host;
        if (c.removeWhileListed) {
            ASSERT_TRUE(MakeFolder(folder));
            for (int i = 0; i < 2000; ++i)
                ASSERT_TRUE(MakeFile(folder + L"\\宛名" + std::to_wstring(i) + L".csv"));
            ASSERT_TRUE(host.Listing().BrowsePath(folder));
            ASSERT_TRUE(WaitForQueuedBatches(host.Listing().GetSafeHwnd(), 2));
            ASSERT_EQ(qn::vda::DeleteItems({folder}, false), S_OK);
            ASSERT_TRUE(host.WaitIdle());
        } else {
            ASSERT_TRUE(host.BrowseAndWait(folder));
        }
        EXPECT_EQ(ListView_GetItemCount(host.List()), 0);
        EXPECT_EQ(host.Listing().ItemCount(), 0);
        EXPECT_NE(host.statusText.find(L"見つかりません"), std::wstring::npos) << Narrow(host.statusText);
        EXPECT_NE(host.Listing().StateBits() & qn::vda::kStateFolderMissing, 0u);
        EXPECT_EQ(host.Listing().GetDisabledOps() & filer::kListEmpty, filer::kListEmpty);
        EXPECT_FALSE(host.Listing().NewFolder());
        // Browsing on works as before.
        ASSERT_TRUE(host.BrowseAndWait(dir.Path()));
        EXPECT_EQ(host.statusText, L"");
        EXPECT_EQ(host.Listing().StateBits() & qn::vda::kStateFolderMissing, 0u);
    }
}

TEST(FilerListing, ReportsStillQueuedAreFreedWithTheWindow)
{
    Scratch dir;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(MakeFile(dir / (L"年賀" + std::to_wstring(i) + L".pco")));
    auto host = std::make_unique<FilerHost>();
    ASSERT_TRUE(host->Listing().BrowsePath(dir.Path()));
    HWND listing = host->Listing().GetSafeHwnd();
    ASSERT_TRUE(WaitForQueuedBatches(listing, 2));
    std::weak_ptr<const qn::vda::FilerItem> queued;
    MSG msg;
    while (PeekMessageW(&msg, listing, filer::kMsgItemBatch, filer::kMsgItemBatch, PM_NOREMOVE)) {
        queued = reinterpret_cast<filer::ItemBatchPayload*>(msg.lParam)->items.front();
        break;
    }
    ASSERT_FALSE(queued.expired());
    host.reset();
    EXPECT_TRUE(queued.expired()) << "a queued batch outlived the window";
    EXPECT_FALSE(IsWindow(listing));
}

TEST(FilerListing, DisabledOperationsFollowTheSelection)
{
    Scratch dir;
    ASSERT_TRUE(MakeFile(dir / L"あ.txt"));
    ASSERT_TRUE(MakeFile(dir / L"い.txt"));
    Scratch empty;
    FilerHost host;
    ASSERT_TRUE(host.BrowseAndWait(dir.Path()));
    const struct {
        const char* label;
        std::vector<int> selected;
        int set, clear;
    } cases[] = {
        {"the up entry alone", {0}, -1, 0},
        {"the up entry with a file", {0, 1}, 0, filer::kNoCopy | filer::kNoDelete | filer::kNotOneOpenable | filer::kNothingSelected},
        {"one file", {1}, 0, filer::kNoCopy | filer::kNoDelete | filer::kNotOneOpenable | filer::kNothingSelected},
        {"two files", {1, 2}, filer::kNotOneOpenable, filer::kNoCopy | filer::kNoDelete},
        {"nothing", {}, filer::kNoCopy | filer::kNoCut | filer::kNoDelete | filer::kNothingSelected, filer::kListEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        host.SelectOnly(c.selected);
        const int d = host.Listing().GetDisabledOps();
        if (c.set == -1) {
            EXPECT_EQ(d, -1);
            continue;
        }
        EXPECT_EQ(d & c.set, c.set);
        EXPECT_EQ(d & c.clear, 0);
    }
    DWORD word = 0;
    host.SelectOnly({});
    host.Listing().GetCommandState(word);
    EXPECT_NE(word & (1u << 18), 0u);  // copy off with nothing selected
    EXPECT_NE(word & (1u << 24), 0u);
    EXPECT_EQ(word & (1u << 25), 0u);  // the list holds files
    ASSERT_TRUE(host.BrowseAndWait(empty.Path()));
    EXPECT_EQ(host.Listing().GetDisabledOps() & filer::kListEmpty, filer::kListEmpty);
    EXPECT_EQ(host.totalText, L"");
}

// Folders stay before files in every order; with folders by name they keep
// their names' order whatever the column and direction.
TEST(FilerSort, FoldersByNameKeepsTheFoldersInNameOrderUnderAnySort)
{
    const auto make = [](const wchar_t* name, bool folder, std::uint64_t size) {
        auto item = std::make_shared<qn::vda::FilerItem>();
        item->name = name;
        item->attributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        item->size = size;
        return qn::vda::FilerItemPtr(item);
    };
    const std::vector<qn::vda::FilerItemPtr> listed = {
        make(L"喪中はがき.pcu", false, 9000), make(L"Bフォルダ", true, 0),   make(L"ｶﾞｲﾄﾞ.pcu", false, 3000),
        make(L"Aフォルダ", true, 0),          make(L"寒中見舞い.pcu", false, 6000), make(L"Cフォルダ", true, 0),
    };
    const struct {
        const char* label;
        int column;
        bool descending, foldersByName;
        std::vector<std::wstring> order;
    } cases[] = {
        {"size, largest first", qn::vda::kColumnSize, true, false,
         {L"Cフォルダ", L"Bフォルダ", L"Aフォルダ", L"喪中はがき.pcu", L"寒中見舞い.pcu", L"ｶﾞｲﾄﾞ.pcu"}},
        {"size, largest first, folders by name", qn::vda::kColumnSize, true, true,
         {L"Aフォルダ", L"Bフォルダ", L"Cフォルダ", L"喪中はがき.pcu", L"寒中見舞い.pcu", L"ｶﾞｲﾄﾞ.pcu"}},
        {"size, smallest first, folders by name", qn::vda::kColumnSize, false, true,
         {L"Aフォルダ", L"Bフォルダ", L"Cフォルダ", L"ｶﾞｲﾄﾞ.pcu", L"寒中見舞い.pcu", L"喪中はがき.pcu"}},
        // Half-width kana sort after kanji (ｶ U+FF76 > 寒 U+5BD2 > 喪 U+55AA).
        {"name backwards, folders by name", qn::vda::kColumnName, true, true,
         {L"Aフォルダ", L"Bフォルダ", L"Cフォルダ", L"ｶﾞｲﾄﾞ.pcu", L"寒中見舞い.pcu", L"喪中はがき.pcu"}},
    };
    for (const auto& c : cases) {
        std::vector<qn::vda::FilerItemPtr> items = listed;
        qn::vda::SortItems(items, c.column, c.descending, c.foldersByName);
        std::vector<std::wstring> names;
        for (const auto& item : items)
            names.push_back(item->name);
        EXPECT_EQ(names, c.order) << c.label;
    }
}

}  // namespace
