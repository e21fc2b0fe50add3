// The open dialog's search panel on a folder tree of Japanese names: names
// found as typed (𠮷, 髙, ｿﾌﾄ, full-width letters, voicing kept), subfolders
// walked, a found file opened by its own path, the reset, and a stopped
// search keeping what it found.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "FileDialogTestKit.h"
#include "FilerTestKit.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "filer/FilerEnumWnd.h"
#include "filer/QxFileOpenDialog.h"
#include "filer/core/FileDialogKeys.h"
#include "misc/win/Settings.h"
#include "viewsupport/win/FilerView.h"

using namespace filertest;
using filer::CFileSearchPanel;
using filer::CQxFileBaseDialog;

class FileSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDialogMessages();
        for (const wchar_t* name : {L"ガイド.pcu", L"カイト.pcu", L"ＡＢＣ商事.qnr", L"ソフト会社一覧.csv"})
            ASSERT_TRUE(MakeFile(dir / name, "card"));
        ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
        ASSERT_TRUE(MakeFile(dir / L"𠮷田家\\年賀状2027.pcu", "card"));
        ASSERT_TRUE(MakeFolder(dir / L"髙橋"));
        ASSERT_TRUE(MakeFile(dir / L"髙橋\\住所録.qnr", "book"));
        ASSERT_TRUE(MakeFolder(dir / L"髙橋\\ｶﾞｲﾄﾞ2027"));
        ASSERT_TRUE(MakeFile(dir / L"髙橋\\ｶﾞｲﾄﾞ2027\\案内.pcu", "card"));
    }
    std::unique_ptr<CQxFileBaseDialog> Open()
    {
        filer::FileDialogOptions options;
        options.title = L"読込";
        options.types = {{L"すべてのファイル", L"*.*"}};
        options.startFolder = dir.Path();
        options.options |= filer::kOptSearch;
        return std::make_unique<filer::CQxFileOpenDialog>(options);
    }
    static std::vector<std::wstring> Sorted(std::vector<std::wstring> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
    // Searches with the panel's text box and the subfolder box, OK pressed.
    static bool SearchFor(DialogRun& run, const wchar_t* text, bool subfolders, std::vector<std::wstring> expected)
    {
        SetDlgItemTextW(run.Hwnd(), CFileSearchPanel::kIdText, text);
        CheckDlgButton(run.Hwnd(), CFileSearchPanel::kIdSubfolders, subfolders ? BST_CHECKED : BST_UNCHECKED);
        run.PressOk();
        expected = Sorted(expected);
        return pctest::PumpUntil([&] { return Sorted(run.ListNames()) == expected; }, 20000);
    }
    Scratch dir;
};

TEST_F(FileSearch, NamesAreFoundAsTheUserTypesThem)
{
    const struct {
        const wchar_t* typed;
        bool subfolders;
        std::vector<std::wstring> found;
    } cases[] = {
        {L"𠮷田", false, {L"𠮷田家"}},
        {L"吉田", true, {}},  // 𠮷 is not 吉
        {L"髙橋", true, {L"髙橋"}},
        {L"住所録", false, {}},
        {L"住所録", true, {L"住所録.qnr"}},
        {L"2027", true, {L"年賀状2027.pcu", L"ｶﾞｲﾄﾞ2027"}},
        {L"ｶﾞｲﾄﾞ", true, {L"ガイド.pcu", L"ｶﾞｲﾄﾞ2027"}},  // カイト.pcu has no voicing
        {L"ｿﾌﾄ", false, {L"ソフト会社一覧.csv"}},
        {L"ａｂｃ", false, {L"ＡＢＣ商事.qnr"}},
        {L"案内", true, {L"案内.pcu"}},  // two folders down
    };
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
    ASSERT_TRUE(run->RunCommand(filer::kCmdSearchPanel));
    for (const auto& c : cases) {
        EXPECT_TRUE(SearchFor(run, c.typed, c.subfolders, c.found)) << Narrow(c.typed) << " " << c.subfolders;
        EXPECT_FALSE(run->Ended());
    }
}

TEST_F(FileSearch, PanelGrowsTheDialogAndFoundFilesOpenByTheirOwnPath)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
    EXPECT_FALSE(IsWindowVisible(run.Item(CFileSearchPanel::kIdText)));
    RECT before, listBefore;
    GetWindowRect(run.Hwnd(), &before);
    GetWindowRect(run.Item(CQxFileBaseDialog::kIdList), &listBefore);
    ASSERT_TRUE(run.Key(run.Item(CQxFileBaseDialog::kIdList), 'F', true));  // Ctrl+F
    ASSERT_TRUE(run->IsSearchPanelShown());
    EXPECT_TRUE(IsWindowVisible(run.Item(CFileSearchPanel::kIdText)));
    RECT after, listAfter, nameBox, text;
    GetWindowRect(run.Hwnd(), &after);
    GetWindowRect(run.Item(CQxFileBaseDialog::kIdList), &listAfter);
    GetWindowRect(run.Item(CQxFileBaseDialog::kIdTypeCombo), &nameBox);
    GetWindowRect(run.Item(CFileSearchPanel::kIdText), &text);
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top);
    EXPECT_GT(text.top, nameBox.bottom);  // the rows sit below the type box

    // A name pattern in the name box joins the panel's conditions.
    run.TypeName(L"*.qnr");
    ASSERT_TRUE(SearchFor(run, L"", true, {L"ＡＢＣ商事.qnr", L"住所録.qnr"}));
    EXPECT_EQ(run->NameHistory().front(), L"*.qnr");
    run.TypeName(L"");
    ASSERT_TRUE(SearchFor(run, L"2027", true, {L"年賀状2027.pcu", L"ｶﾞｲﾄﾞ2027"}));
    pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "filer-search-panel");

    // The reset lists the folder again without conditions.
    SendMessageW(run.Hwnd(), WM_COMMAND, MAKEWPARAM(CFileSearchPanel::kIdClear, BN_CLICKED),
                 reinterpret_cast<LPARAM>(run.Item(CFileSearchPanel::kIdClear)));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
    EXPECT_EQ(GetWindowTextLengthW(run.Item(CFileSearchPanel::kIdText)), 0);
    EXPECT_EQ(IsDlgButtonChecked(run.Hwnd(), CFileSearchPanel::kIdSubfolders), BST_UNCHECKED);

    ASSERT_TRUE(SearchFor(run, L"年賀状", true, {L"年賀状2027.pcu"}));
    ASSERT_TRUE(run->Listing()->OpenItem(run.ListIndex(L"年賀状2027.pcu")));
    pctest::PumpPending();
    ASSERT_TRUE(run->Ended());
    ASSERT_EQ(run->ResultPaths().size(), 1u);
    EXPECT_EQ(run->ResultPaths()[0], dir / L"𠮷田家\\年賀状2027.pcu");
}

TEST_F(FileSearch, PanelHidesAgainAndTheDialogShrinks)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
    RECT before, after;
    GetWindowRect(run.Hwnd(), &before);
    ASSERT_TRUE(run->RunCommand(filer::kCmdSearchPanel));
    ASSERT_TRUE(run->RunCommand(filer::kCmdSearchPanel));
    GetWindowRect(run.Hwnd(), &after);
    EXPECT_FALSE(run->IsSearchPanelShown());
    EXPECT_FALSE(IsWindowVisible(run.Item(CFileSearchPanel::kIdText)));
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(FileSearch, SaveDialogsHaveNoSearch)
{
    filer::FileDialogOptions options;
    options.mode = filer::DialogMode::Save;
    options.startFolder = dir.Path();
    options.options |= filer::kOptSearch;
    DialogRun run(std::make_unique<filer::CQxFileBaseDialog>(options));
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
    EXPECT_FALSE(run->RunCommand(filer::kCmdSearchPanel));
    EXPECT_FALSE(run->IsSearchPanelShown());
}

namespace {

// Everything the folder view reports, kept for the test thread.
struct KeptReports : qn::vda::IFilerViewEvents {
    void ClearItems(std::uint32_t) override
    {
        std::lock_guard lock(mutex);
        names.clear();
    }
    void ItemBatch(std::uint32_t, std::size_t, std::vector<qn::vda::FilerItemPtr> items) override
    {
        std::lock_guard lock(mutex);
        for (const auto& item : items)
            names.push_back(item->Name());
    }
    void Status(std::uint32_t, qn::vda::FilerStatus status) override
    {
        if ((status.valid & qn::vda::kStatusBusy) && !status.busy)
            ended = true;
    }
    void ImageList(HIMAGELIST) override {}
    void OperationDone(qn::vda::FilerOperation, HRESULT) override {}
    std::vector<std::wstring> Names()
    {
        std::lock_guard lock(mutex);
        return names;
    }
    std::mutex mutex;
    std::vector<std::wstring> names;
    std::atomic<bool> ended{false};
};

}  // namespace

TEST_F(FileSearch, StoppedSearchKeepsWhatItFound)
{
    qn::vda::FilerView view;
    KeptReports reports;
    view.Advise(&reports);
    std::atomic<int> looked{0};
    std::atomic<bool> stopped{false};
    // The walk waits in the top folder until the test has pressed stop.
    ASSERT_TRUE(view.Search(dir.Path(), [&](const qn::vda::FilerItem&) {
        if (++looked == 2)
            pctest::WaitUntil([&] { return stopped.load(); }, 10000, 5);
        return true;
    }, true));
    ASSERT_TRUE(pctest::WaitUntil([&] { return looked >= 2; }, 10000, 5));
    view.Stop();
    stopped = true;
    ASSERT_TRUE(pctest::WaitUntil([&] { return reports.ended.load(); }, 10000, 5));
    // The top folder's entries were found; the walk went no further down.
    const auto names = Sorted(reports.Names());
    EXPECT_NE(std::find(names.begin(), names.end(), L"𠮷田家"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"カイト.pcu"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"住所録.qnr"), names.end());

    // The next search is not stopped by the last one's stop.
    reports.ended = false;
    ASSERT_TRUE(view.Search(dir.Path(), [](const qn::vda::FilerItem& item) { return item.Name() == L"案内.pcu"; }, true));
    ASSERT_TRUE(pctest::WaitUntil([&] { return reports.ended.load(); }, 10000, 5));
    EXPECT_EQ(reports.Names(), std::vector<std::wstring>{L"案内.pcu"});
    view.Unadvise();
}

TEST_F(FileSearch, OkReadsSearchWhileItWouldSearch)
{
    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
    auto caption = [&] {
        wchar_t text[16] = {};
        GetDlgItemTextW(run.Hwnd(), IDOK, text, 16);
        return std::wstring(text);
    };
    // Typing, as the boxes report it.
    auto type = [&](int box, const wchar_t* text) {
        SetDlgItemTextW(run.Hwnd(), box, text);
        SendMessageW(run.Hwnd(), WM_COMMAND, MAKEWPARAM(box, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(run.Item(box)));
    };
    EXPECT_EQ(caption(), L"OK");
    ASSERT_TRUE(run->RunCommand(filer::kCmdSearchPanel));
    const struct {
        const wchar_t* name;
        const wchar_t* text;
        const wchar_t* caption;
    } rows[] = {
        {L"", L"", L"OK"},               // nothing narrows the list
        {L"", L"2027", L"検索"},         // the panel's text
        {L"ｶﾞｲﾄﾞ2027", L"2027", L"OK"},  // a plain name is opened, not searched for
        {L"*.qnr", L"", L"検索"},        // a pattern searches
        {L"住所録.qnr", L"", L"OK"},
    };
    for (const auto& row : rows) {
        type(CFileSearchPanel::kIdText, row.text);
        type(CQxFileBaseDialog::kIdNameCombo, row.name);
        EXPECT_EQ(caption(), row.caption) << Narrow(row.name) << " / " << Narrow(row.text);
    }
    // What the caption promised: the pattern is searched for and the dialog stays.
    type(CQxFileBaseDialog::kIdNameCombo, L"*.qnr");
    type(CFileSearchPanel::kIdText, L"");
    CheckDlgButton(run.Hwnd(), CFileSearchPanel::kIdSubfolders, BST_CHECKED);
    ASSERT_EQ(caption(), L"検索");
    run.PressOk();
    EXPECT_TRUE(pctest::PumpUntil([&] { return Sorted(run.ListNames()) == Sorted({L"ＡＢＣ商事.qnr", L"住所録.qnr"}); }, 20000));
    EXPECT_FALSE(run->Ended());
    // Hidden again, OK is OK.
    ASSERT_TRUE(run->RunCommand(filer::kCmdSearchPanel));
    EXPECT_EQ(caption(), L"OK");
}

TEST_F(FileSearch, SearchedTextsAreKeptForTheNextRunNewestFirst)
{
    filer::FileDialogOptions options;
    options.title = L"読込";
    options.types = {{L"すべてのファイル", L"*.*"}};
    options.startFolder = dir.Path();
    options.options |= filer::kOptSearch;
    options.stateKey = "FilerSearchTest";
    const auto clear = [] {
        const std::uint32_t store = qn::misc::OpenUserStore("Common", qn::misc::kStoreOpenWrite);
        qn::misc::DeleteUserTree(store, "Filer\\FilerSearchTest");
        qn::misc::CloseUser(store);
    };
    clear();
    const auto texts = [](DialogRun& run) {
        std::vector<std::wstring> shown;
        HWND combo = run.Item(CFileSearchPanel::kIdText);
        for (int i = 0; i < int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i) {
            wchar_t text[256] = {};
            SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            shown.push_back(text);
        }
        return shown;
    };
    // Each run searches for its texts, is cancelled, and the next run's
    // list holds at most nine, a repeated text moved first, not doubled.
    const struct {
        std::vector<const wchar_t*> searched;
        std::vector<std::wstring> listedNext;
    } runs[] = {
        {{L"𠮷田", L"髙橋", L"ｶﾞｲﾄﾞ", L"𠮷田"}, {L"𠮷田", L"ｶﾞｲﾄﾞ", L"髙橋"}},
        {{L"2027", L"住所録", L"案内", L"ｿﾌﾄ", L"ａｂｃ", L"カイト", L"年賀状"},
         {L"年賀状", L"カイト", L"ａｂｃ", L"ｿﾌﾄ", L"案内", L"住所録", L"2027", L"𠮷田", L"ｶﾞｲﾄﾞ"}},
        {{}, {L"年賀状", L"カイト", L"ａｂｃ", L"ｿﾌﾄ", L"案内", L"住所録", L"2027", L"𠮷田", L"ｶﾞｲﾄﾞ"}},
    };
    for (const auto& r : runs) {
        {
            DialogRun run(std::make_unique<filer::CQxFileOpenDialog>(options));
            ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
            ASSERT_TRUE(run->RunCommand(filer::kCmdSearchPanel));
            for (const wchar_t* text : r.searched) {
                SetDlgItemTextW(run.Hwnd(), CFileSearchPanel::kIdText, text);
                run.PressOk();
                EXPECT_TRUE(pctest::PumpUntil([&] { return !texts(run).empty() && texts(run).front() == text; }, 5000))
                    << Narrow(text);
            }
            SendMessageW(run.Hwnd(), WM_COMMAND, IDCANCEL, 0);
        }
        DialogRun next(std::make_unique<filer::CQxFileOpenDialog>(options));
        ASSERT_TRUE(next.WaitListing(dir.Path(), L"カイト.pcu"));
        EXPECT_EQ(texts(next), r.listedNext);
        SendMessageW(next.Hwnd(), WM_COMMAND, IDCANCEL, 0);
    }
    clear();
}

namespace {

std::string Utf16FileBytes(const std::wstring& text)
{
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

struct FileState {
    std::string bytes;
    FILETIME written{};
    bool operator==(const FileState& other) const
    {
        return bytes == other.bytes && CompareFileTime(&written, &other.written) == 0;
    }
};

FileState StateOf(const std::wstring& path)
{
    FileState state;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        state.written = data.ftLastWriteTime;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            state.bytes.append(buffer, read);
        CloseHandle(file);
    }
    return state;
}

}  // namespace

TEST_F(FileSearch, TheBodyBoxFindsTextsInsideFilesAndOnlyReadsThem)
{
    // A letter in UTF-8, a list in code page 932 (髙 is in it), a note in UTF-16.
    const std::wstring letter = dir / L"𠮷田三郎様へ.txt", list = dir / L"ｶﾞｲﾄﾞ 2027.csv", note = dir / L"メモ.txt";
    ASSERT_TRUE(MakeFile(letter, "\xEF\xBB\xBF" + Narrow(L"三重県四日市市の髙橋様より")));
    ASSERT_TRUE(MakeFile(list, pctest::Cp932(u"名前,住所\r\n髙橋 一郎,三重県四日市市諏訪町1-5\r\n")));
    ASSERT_TRUE(MakeFile(note, Utf16FileBytes(L"年賀状：𠮷田家へ 〜 三重県")));
    const FileState before[] = {StateOf(letter), StateOf(list), StateOf(note)};
    // Held open for writing by someone else: it is still read, not refused.
    const HANDLE held = CreateFileW(note.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    DialogRun run(Open());
    ASSERT_TRUE(run.WaitListing(dir.Path(), L"カイト.pcu"));
    ASSERT_TRUE(run->RunCommand(filer::kCmdSearchPanel));
    ASSERT_TRUE(IsWindowVisible(run.Item(CFileSearchPanel::kIdBodyText)));
    const struct {
        const wchar_t* text;
        bool body;
        std::vector<std::wstring> found;
    } cases[] = {
        {L"三重県", false, {}},
        {L"三重県", true, {L"𠮷田三郎様へ.txt", L"ｶﾞｲﾄﾞ 2027.csv", L"メモ.txt"}},
        {L"髙橋", true, {L"髙橋", L"𠮷田三郎様へ.txt", L"ｶﾞｲﾄﾞ 2027.csv"}},  // the folder by its name
        {L"𠮷田", true, {L"𠮷田家", L"𠮷田三郎様へ.txt", L"メモ.txt"}},
        {L"高橋", true, {}},  // 髙 is not 高, inside a file either
        {L"〜 三重", true, {L"メモ.txt"}},
    };
    for (const auto& c : cases) {
        CheckDlgButton(run.Hwnd(), CFileSearchPanel::kIdBodyText, c.body ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_TRUE(SearchFor(run, c.text, false, c.found)) << Narrow(c.text) << " " << c.body;
    }
    pctest::SaveScreenshot(pctest::CaptureClient(run.Hwnd()), "filer-search-body-text");
    CloseHandle(held);
    const FileState after[] = {StateOf(letter), StateOf(list), StateOf(note)};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(before[i] == after[i]) << i;
    // The reset clears the body box with the rest.
    ASSERT_TRUE(run->RunCommand(filer::kCmdFindText));
    EXPECT_EQ(IsDlgButtonChecked(run.Hwnd(), CFileSearchPanel::kIdBodyText), BST_UNCHECKED);
}
