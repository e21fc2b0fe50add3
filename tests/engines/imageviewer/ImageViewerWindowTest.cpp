// The image viewer's two browsers as their pages use them: requests answer
// as documented, a user's click, double-click and Enter come back as
// notifications with UTF-16 paths (𠮷 kept), folders are entered and left,
// the view mode outlives the window, and the photo-box window shows the
// boxes of the store file with missing pictures last.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MappedDrive.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "imageviewer/ImageViewer.h"
#include "imageviewer/core/PhotoBoxStore.h"
#include "imageviewer/win/PhotoBoxFile.h"

namespace {

namespace fs = std::filesystem;

struct Heard {
    int code;
    int value;
    std::wstring path;
};
std::vector<Heard> g_heard;

LRESULT CALLBACK ViewerParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* notify = reinterpret_cast<const QNIVIEW_NOTIFY*>(lParam);
        // The list view inside the viewer talks to the viewer, not to us.
        if (GetParent(notify->hdr.hwndFrom) == window)
            g_heard.push_back({static_cast<int>(notify->hdr.code), notify->value, notify->path});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeViewerParent()
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ViewerParentProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ImageViewerTestParent";
        return RegisterClassW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExW(0, L"ImageViewerTestParent", L"下絵", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void WriteFileOf(const fs::path& path, std::size_t bytes)
{
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// 𠮷田家の写真 with two pictures, a text file and a subfolder, beside a
// folder of its own.
struct PictureFolders {
    pctest::TempDir root;
    fs::path family = root.path() / L"𠮷田家の写真";
    PictureFolders()
    {
        fs::create_directories(family / L"髙橋さんから");
        WriteFileOf(family / L"正月.JPG", 3000);
        WriteFileOf(family / L"三重県四日市市.bmp", 1000);
        WriteFileOf(family / L"メモ.txt", 10);
        fs::create_directories(root.path() / L"別のフォルダ");
    }
};

HWND ListOf(HWND viewer) { return GetDlgItem(viewer, 100); }

std::wstring ItemText(HWND list, int index)
{
    wchar_t text[MAX_PATH] = {};
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

int FindItem(HWND list, const std::wstring& name)
{
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (ItemText(list, i) == name)
            return i;
    return -1;
}

void SelectItem(HWND list, int index)
{
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
}

// Enter on the list as the keyboard gives it.
void PressEnter(HWND list)
{
    SetFocus(list);
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    pctest::PumpPending();
}

std::wstring SelectedPath(HWND viewer)
{
    const auto bytes = static_cast<std::size_t>(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SELECTED_PATH, 0));
    if (!bytes)
        return {};
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t));
    SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SELECTED_PATH, reinterpret_cast<LPARAM>(buffer.data()));
    EXPECT_EQ(buffer.back(), L'\0');
    return buffer.data();
}

bool HeardCode(int code, const std::wstring& path)
{
    for (const Heard& heard : g_heard)
        if (heard.code == code && heard.path == path)
            return true;
    return false;
}

const wchar_t kShortFilter[] = L"*.bmp;*.gif;*.jpg;*.jpe;*.jpeg";

TEST(FolderViewer, ListsPicturesAndFoldersAndReportsWhatTheUserChooses)
{
    PictureFolders folders;
    HWND parent = MakeViewerParent();
    const std::wstring start = folders.root.path().wstring();
    QNIVIEW_FOLDERPARAM param{sizeof(QNIVIEW_FOLDERPARAM), 0, 0, 0, kShortFilter, start.c_str(), 0};
    const RECT rect{10, 40, 600, 420};
    HWND viewer = QNiViewFolder(0, &param, 70, &rect, parent, L"PORTACD1.0TestFiler");
    ASSERT_NE(viewer, nullptr);
    g_heard.clear();
    ASSERT_TRUE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_START, 0));
    EXPECT_TRUE(HeardCode(QNIVIEW_FN_FOLDER, start));
    HWND list = ListOf(viewer);
    // "..", then the two folders by name; no files here.
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_COUNT, 0), 3);
    EXPECT_EQ(ItemText(list, 0), L"..");
    ASSERT_GE(FindItem(list, L"𠮷田家の写真"), 1);

    // Enter on the folder lists it: its subfolder, then the two pictures; the text file is not offered.
    SelectItem(list, FindItem(list, L"𠮷田家の写真"));
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_HAS_SELECTION, 0), 0) << "a folder is no picture";
    EXPECT_EQ(SelectedPath(viewer), L"");
    g_heard.clear();
    PressEnter(list);
    EXPECT_TRUE(HeardCode(QNIVIEW_FN_FOLDER, folders.family.wstring()));
    wchar_t current[MAX_PATH] = {};
    SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_CURRENT, reinterpret_cast<LPARAM>(current));
    EXPECT_EQ(std::wstring(current), folders.family.wstring());
    ASSERT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_COUNT, 0), 4);
    EXPECT_EQ(ItemText(list, 1), L"髙橋さんから");
    EXPECT_EQ(FindItem(list, L"メモ.txt"), -1);

    // A click selects (1); Enter chooses (3); the path comes back whole.
    const std::wstring picture = (folders.family / L"正月.JPG").wstring();
    g_heard.clear();
    SelectItem(list, FindItem(list, L"正月.JPG"));
    EXPECT_TRUE(HeardCode(QNIVIEW_FN_CLICKED, picture));
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_HAS_SELECTION, 0), 1);
    EXPECT_EQ(SelectedPath(viewer), picture);
    PressEnter(list);
    EXPECT_TRUE(HeardCode(QNIVIEW_FN_ENTER, picture));

    // A double-click chooses too (2).
    g_heard.clear();
    const int other = FindItem(list, L"三重県四日市市.bmp");
    SelectItem(list, other);
    RECT item{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(other), reinterpret_cast<LPARAM>(&item));
    pctest::SendClick(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2, true);
    pctest::PumpPending();
    EXPECT_TRUE(HeardCode(QNIVIEW_FN_DOUBLE_CLICKED, (folders.family / L"三重県四日市市.bmp").wstring()));

    // Sorting by size puts the smaller picture first; ".." stays on top.
    ASSERT_TRUE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SORT, 4));
    EXPECT_EQ(ItemText(list, 0), L"..");
    EXPECT_LT(FindItem(list, L"三重県四日市市.bmp"), FindItem(list, L"正月.JPG"));

    // Up again: the folder we came from is the selection.
    SelectItem(list, 0);
    PressEnter(list);
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_COUNT, 0), 3);
    EXPECT_EQ(ItemText(list, static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))),
              L"𠮷田家の写真");

    // Going to a folder that is not there changes nothing.
    EXPECT_FALSE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO,
                              reinterpret_cast<LPARAM>((folders.root.path() / L"無い").wstring().c_str())));
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_COUNT, 0), 3);
    DestroyWindow(parent);
}

TEST(FolderViewer, TheReviewStepReportsEachFileOnceAndEndsAfterTheLast)
{
    PictureFolders folders;
    HWND parent = MakeViewerParent();
    const std::wstring start = folders.family.wstring();
    QNIVIEW_FOLDERPARAM param{sizeof(QNIVIEW_FOLDERPARAM), 0, 0, 0, kShortFilter, start.c_str(), 0};
    const RECT rect{10, 40, 600, 420};
    HWND viewer = QNiViewFolder(0, &param, 70, &rect, parent, L"PORTACD1.0TestFiler");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_START, 0));
    ASSERT_TRUE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SORT, 1));
    // "..", 髙橋さんから, then the pictures by name.
    const std::wstring first = (folders.family / L"三重県四日市市.bmp").wstring();
    const std::wstring second = (folders.family / L"正月.JPG").wstring();
    for (const std::wstring& expected : {first, second}) {
        g_heard.clear();
        EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_NEXT, 0), 1);
        ASSERT_EQ(g_heard.size(), 1u) << "one notice a step, not a click as well";
        EXPECT_EQ(g_heard[0].code, QNIVIEW_FN_STEPPED);
        EXPECT_EQ(g_heard[0].path, expected);
        EXPECT_EQ(SelectedPath(viewer), expected);
    }
    g_heard.clear();
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_NEXT, 0), 0);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(SelectedPath(viewer), second) << "the last file stays selected";
    // A click after the review still reports itself as a click.
    g_heard.clear();
    SelectItem(ListOf(viewer), FindItem(ListOf(viewer), L"三重県四日市市.bmp"));
    EXPECT_TRUE(HeardCode(QNIVIEW_FN_CLICKED, first));
    // A folder without pictures has no step.
    ASSERT_TRUE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO,
                             reinterpret_cast<LPARAM>((folders.root.path() / L"別のフォルダ").wstring().c_str())));
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_NEXT, 0), 0);
    DestroyWindow(parent);
}

TEST(FolderViewer, ViewModeOutlivesTheWindowAndAMissingStartFallsBack)
{
    PictureFolders folders;
    const wchar_t profile[] = L"PORTACD1.0TestModes";
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\Common\\QNiView\\PORTACD1.0TestModes");
    const std::wstring start = folders.family.wstring();
    const RECT rect{0, 0, 400, 300};
    for (const int mode : {QNIVIEW_MODE_DETAILS, QNIVIEW_MODE_LIST}) {
        HWND parent = MakeViewerParent();
        QNIVIEW_FOLDERPARAM param{sizeof(QNIVIEW_FOLDERPARAM), 0, 0, 0, kShortFilter, start.c_str(), 0};
        HWND viewer = QNiViewFolder(0, &param, 70, &rect, parent, profile);
        ASSERT_NE(viewer, nullptr);
        SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_START, 0);
        g_heard.clear();
        SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SET_MODE, mode);
        EXPECT_TRUE(!g_heard.empty() && g_heard.back().code == QNIVIEW_FN_MODE && g_heard.back().value == mode);
        DestroyWindow(parent);
        parent = MakeViewerParent();
        viewer = QNiViewFolder(0, &param, 70, &rect, parent, profile);
        EXPECT_EQ(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GET_MODE, 0), mode);
        const bool report = (GetWindowLongPtrW(ListOf(viewer), GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
        EXPECT_EQ(report, mode == QNIVIEW_MODE_DETAILS);
        DestroyWindow(parent);
    }
    // A start folder that is gone: the folder the profile kept instead.
    HWND parent = MakeViewerParent();
    const std::wstring gone = (folders.root.path() / L"消えたフォルダ").wstring();
    QNIVIEW_FOLDERPARAM param{sizeof(QNIVIEW_FOLDERPARAM), 0, 0, 0, kShortFilter, gone.c_str(), 0};
    HWND viewer = QNiViewFolder(0, &param, 70, &rect, parent, profile);
    ASSERT_TRUE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_START, 0));
    wchar_t current[MAX_PATH] = {};
    SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_CURRENT, reinterpret_cast<LPARAM>(current));
    EXPECT_EQ(std::wstring(current), start);
    DestroyWindow(parent);
    // A block of the wrong size is refused.
    parent = MakeViewerParent();
    param.size = 12;
    EXPECT_EQ(QNiViewFolder(0, &param, 70, &rect, parent, profile), nullptr);
    DestroyWindow(parent);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\Common\\QNiView\\PORTACD1.0TestModes");
}

HWND PathBoxOf(HWND viewer) { return GetDlgItem(viewer, 101); }

std::string Narrow(const std::wstring& text) { return pctest::Utf8(std::u16string(text.begin(), text.end())); }

std::wstring WindowText(HWND window)
{
    wchar_t text[MAX_PATH] = {};
    GetWindowTextW(window, text, MAX_PATH);
    return text;
}

std::wstring CurrentFolder(HWND viewer)
{
    wchar_t current[MAX_PATH] = {};
    SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_CURRENT, reinterpret_cast<LPARAM>(current));
    return current;
}

// The path box's entries while it is dropped down.
std::vector<std::wstring> DroppedPlaces(HWND box)
{
    std::vector<std::wstring> places;
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        places.emplace_back(text);
    }
    return places;
}

// Enter in the path box's text, as the keyboard gives it.
void EnterInPathBox(HWND box)
{
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(box, &parts));
    SetFocus(parts.hwndItem);
    SendMessageW(parts.hwndItem, WM_KEYDOWN, VK_RETURN, 0);
    pctest::PumpPending();
}

// Answers the next message box of this process with OK from another thread
// and keeps its text.
class OkToMessageBox {
public:
    OkToMessageBox()
        : thread_([this] {
              pctest::WaitUntil([this] {
                  EnumThreadWindows(owner_, [](HWND window, LPARAM self) -> BOOL {
                      wchar_t name[16] = {};
                      GetClassNameW(window, name, 16);
                      if (std::wstring(name) != L"#32770" || !IsWindowVisible(window))
                          return TRUE;
                      auto* me = reinterpret_cast<OkToMessageBox*>(self);
                      EnumChildWindows(window, [](HWND child, LPARAM text) -> BOOL {
                          *reinterpret_cast<std::wstring*>(text) += WindowText(child);
                          return TRUE;
                      }, reinterpret_cast<LPARAM>(&me->text));
                      PostMessageW(window, WM_COMMAND, IDOK, 0);
                      me->answered = true;
                      return FALSE;
                  }, reinterpret_cast<LPARAM>(this));
                  return answered.load();
              }, 10000);
          })
    {
    }
    ~OkToMessageBox() { thread_.join(); }
    std::atomic<bool> answered{false};
    std::wstring text;

private:
    DWORD owner_ = GetCurrentThreadId();
    std::thread thread_;
};

// The path box on top of the folder window: its drop-down offers the drives
// (a memory card among them) and the folders above the one listed, and a
// path typed into it goes there, a picture's path with the picture selected.
TEST(FolderViewer, ThePathBoxReachesOtherDrivesAndTypedPaths)
{
    PictureFolders folders;
    pctest::TempDir cardFolder;
    fs::create_directories(cardFolder.path() / L"写真");
    WriteFileOf(cardFolder.path() / L"写真" / L"年賀状2027.png", 2000);
    WriteFileOf(cardFolder.path() / L"写真" / L"家族写真 (1).jpg", 3000);
    pctest::MappedDrive card(cardFolder.path());
    ASSERT_NE(card.Letter(), 0) << "no drive letter for the memory card";
    const std::wstring root = card.Root(), photos = card.Root() + L"写真";

    HWND parent = MakeViewerParent();
    const std::wstring start = folders.family.wstring();
    QNIVIEW_FOLDERPARAM param{sizeof(QNIVIEW_FOLDERPARAM), 0, 0, 0, L"*.bmp;*.jpg;*.png", start.c_str(), 0};
    const RECT rect{10, 40, 600, 420};
    HWND viewer = QNiViewFolder(0, &param, 70, &rect, parent, L"PORTACD1.0TestFiler");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_START, 0));
    HWND box = PathBoxOf(viewer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), start);

    // Dropped down: every drive, and under the one listed the folders down to it.
    SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    const std::vector<std::wstring> places = DroppedPlaces(box);
    for (const std::wstring& expected : {std::wstring(L"C:\\"), std::wstring(L"Z:\\"), root, start,
                                         folders.root.path().wstring()})
        EXPECT_NE(std::find(places.begin(), places.end(), expected), places.end()) << Narrow(expected);
    EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0),
              std::find(places.begin(), places.end(), start) - places.begin()) << "the folder listed is the one marked";
    // The memory card chosen from the list: its folder is listed.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(std::find(places.begin(), places.end(), root) - places.begin()), 0);
    g_heard.clear();
    EnterInPathBox(box);
    EXPECT_EQ(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(CurrentFolder(viewer), root);
    EXPECT_TRUE(HeardCode(QNIVIEW_FN_FOLDER, root));
    EXPECT_GE(FindItem(ListOf(viewer), L"写真"), 0);
    EXPECT_EQ(WindowText(box), root);

    // Paths typed and Enter: a folder, relative or whole; a picture, listed in
    // its folder and selected; a drive by its letter.
    const struct {
        std::wstring typed;
        std::wstring folder;
        std::wstring selected;
    } typed[] = {
        {L"写真", photos, L""},
        {start, start, L""},
        {L"\"" + photos + L"\\家族写真 (1).jpg\"  ", photos, photos + L"\\家族写真 (1).jpg"},
        {std::wstring{card.Letter(), L':'}, root, L""},
        {photos + L"\\年賀状2027.png", photos, photos + L"\\年賀状2027.png"},
    };
    for (const auto& c : typed) {
        SetWindowTextW(box, c.typed.c_str());
        EnterInPathBox(box);
        EXPECT_EQ(CurrentFolder(viewer), c.folder) << Narrow(c.typed);
        EXPECT_EQ(SelectedPath(viewer), c.selected) << Narrow(c.typed);
        EXPECT_EQ(WindowText(box), c.folder) << Narrow(c.typed);
    }
    // A folder that is not there: said so, and the list stays where it was.
    {
        OkToMessageBox answer;
        SetWindowTextW(box, (photos + L"\\無いフォルダ").c_str());
        EnterInPathBox(box);
        pctest::PumpUntil([&] { return answer.answered.load(); }, 10000);
        EXPECT_TRUE(answer.answered);
        EXPECT_NE(answer.text.find(L"無いフォルダ"), std::wstring::npos) << Narrow(answer.text);
    }
    EXPECT_EQ(CurrentFolder(viewer), photos);
    DestroyWindow(parent);
}

TEST(PhotoBoxViewer, ShowsTheStoreBoxesReportsTheSelectionAndKeepsDamagedFiles)
{
    PictureFolders folders;
    const fs::path storeFile = folders.root.path() / L"PhotoBoxes.dat";
    QNiView_SetPhotoBoxFile(storeFile.wstring());
    qn::iview::CPhotoBoxStore store;
    const int box = store.AddBox(u"𠮷田家");
    const std::wstring present = (folders.family / L"正月.JPG").wstring();
    const std::wstring gone = (folders.family / L"なくなった写真.jpg").wstring();
    store.AddPhoto(box, std::u16string(gone.begin(), gone.end()), 1);
    store.AddPhoto(box, std::u16string(present.begin(), present.end()), 2);
    store.AddPhoto(box, u"C:\\写真\\一覧外.png", 3);  // not a picture this filter offers
    ASSERT_TRUE(qn::iview::WritePhotoBoxes(storeFile.wstring(), store));

    HWND parent = MakeViewerParent();
    const RECT rect{0, 0, 500, 300};
    HWND viewer = QNiViewWindow(70, &rect, parent, 0, L"PORTACD1.0TestBoxes", kShortFilter);
    ASSERT_NE(viewer, nullptr);
    SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_START, 0);
    HWND combo = GetDlgItem(viewer, 101);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_COUNT, 0), 0) << "未分類 is empty";

    // The user picks the box 𠮷田家.
    g_heard.clear();
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SendMessageW(viewer, WM_COMMAND, MAKEWPARAM(101, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    ASSERT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_COUNT, 0), 2);
    EXPECT_TRUE(!g_heard.empty() && g_heard.back().code == QNIVIEW_BN_COUNT && g_heard.back().value == 2);
    HWND list = ListOf(viewer);
    EXPECT_EQ(ItemText(list, 0), L"正月.JPG");
    EXPECT_EQ(ItemText(list, 1), L"なくなった写真.jpg") << "a missing picture comes last";

    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_HAS_SELECTION, 0), 0);
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_REPORT, 1), 0) << "nothing to report";
    g_heard.clear();
    SelectItem(list, 0);
    EXPECT_TRUE(HeardCode(QNIVIEW_BN_SELECTION, L""));
    EXPECT_EQ(g_heard.back().value, 1);
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_HAS_SELECTION, 0), 1);
    g_heard.clear();
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_REPORT, 1), 1);
    EXPECT_TRUE(HeardCode(QNIVIEW_BN_PATH, present)) << "reported at once";
    g_heard.clear();
    PressEnter(list);
    EXPECT_TRUE(HeardCode(QNIVIEW_BN_PATH, present));
    // The review's step: the next photo, reported with its path; none after the last.
    g_heard.clear();
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_NEXT, 0), 1);
    EXPECT_TRUE(HeardCode(QNIVIEW_BN_PATH, gone));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    g_heard.clear();
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_NEXT, 0), 0);
    EXPECT_FALSE(HeardCode(QNIVIEW_BN_PATH, gone));
    DestroyWindow(parent);

    // The box shown last comes back.
    parent = MakeViewerParent();
    viewer = QNiViewWindow(70, &rect, parent, 0, L"PORTACD1.0TestBoxes", kShortFilter);
    SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_START, 0);
    EXPECT_EQ(SendMessageW(GetDlgItem(viewer, 101), CB_GETCURSEL, 0, 0), 1);
    DestroyWindow(parent);

    // A damaged store is read as the default box and kept aside when a new one is written.
    std::ofstream(storeFile, std::ios::binary | std::ios::trunc) << "QNPB damaged";
    bool damaged = false;
    const qn::iview::CPhotoBoxStore fresh = qn::iview::ReadPhotoBoxes(storeFile.wstring(), &damaged);
    EXPECT_TRUE(damaged);
    ASSERT_EQ(fresh.Boxes().size(), 1u);
    ASSERT_TRUE(qn::iview::WritePhotoBoxes(storeFile.wstring(), fresh));
    EXPECT_TRUE(fs::exists(storeFile.wstring() + L".damaged"));
    qn::iview::ReadPhotoBoxes(storeFile.wstring(), &damaged);
    EXPECT_FALSE(damaged);
    QNiView_SetPhotoBoxFile(L"");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\Common\\QNiView\\PORTACD1.0TestBoxes");
}


// The user's side of the box window's menus and questions, run from a timer
// while the menu or a dialog holds the thread: each step waits for its
// window, then acts as the user would.
struct BoxStep {
    enum Kind { kMenuKey, kTypeName, kAnswer } kind;
    wchar_t key = 0;           // the menu item's mnemonic
    std::wstring name;         // typed into the name dialog, then OK
    int answer = IDOK;         // the button pressed in a message box
};
struct BoxScript {
    std::vector<BoxStep> steps;
    std::size_t next = 0;
    std::vector<std::wstring> boxTexts;  // what each message box said
};
BoxScript g_boxScript;
BoxStep Key(wchar_t key) { return {BoxStep::kMenuKey, key, L"", IDOK}; }
BoxStep Name(const wchar_t* name) { return {BoxStep::kTypeName, 0, name, IDOK}; }
BoxStep Answer(int answer) { return {BoxStep::kAnswer, 0, L"", answer}; }

BOOL CALLBACK FindShownOfClass(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<std::pair<const wchar_t*, HWND>*>(param);
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (IsWindowVisible(window) && std::wstring(cls) == search->first) {
        search->second = window;
        return FALSE;
    }
    return TRUE;
}

HWND ShownOfClass(const wchar_t* cls)
{
    std::pair<const wchar_t*, HWND> search{cls, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindShownOfClass, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

BOOL CALLBACK JoinStaticTexts(HWND child, LPARAM param)
{
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (std::wstring(cls) == L"Static") {
        wchar_t text[512] = {};
        GetWindowTextW(child, text, 512);
        *reinterpret_cast<std::wstring*>(param) += text;
    }
    return TRUE;
}

void CALLBACK PlayBoxStep(HWND, UINT, UINT_PTR, DWORD)
{
    BoxScript& s = g_boxScript;
    if (s.next >= s.steps.size())
        return;
    const BoxStep& step = s.steps[s.next];
    if (step.kind == BoxStep::kMenuKey) {
        if (HWND menu = ShownOfClass(L"#32768")) {
            ++s.next;
            PostMessageW(menu, WM_CHAR, step.key, 0);
        }
        return;
    }
    HWND dialog = ShownOfClass(L"#32770");
    if (!dialog)
        return;
    HWND edit = GetDlgItem(dialog, 1001);
    if (step.kind == BoxStep::kTypeName && edit) {
        ++s.next;
        SetWindowTextW(edit, step.name.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    } else if (step.kind == BoxStep::kAnswer && !edit) {
        ++s.next;
        std::wstring text;
        EnumChildWindows(dialog, JoinStaticTexts, reinterpret_cast<LPARAM>(&text));
        s.boxTexts.push_back(text);
        PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(step.answer), 0);
    }
}

// Plays the steps against a context menu opened on `from` (the box list or
// the pictures); true when every step was taken.
bool PlayOnMenu(HWND viewer, HWND from, std::vector<BoxStep> steps)
{
    g_boxScript = BoxScript{std::move(steps), 0, {}};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, PlayBoxStep);
    SendMessageW(viewer, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(from), MAKELPARAM(-1, -1));
    pctest::PumpUntil([] { return g_boxScript.next >= g_boxScript.steps.size(); }, 5000);
    KillTimer(nullptr, timer);
    return g_boxScript.next == g_boxScript.steps.size();
}

std::vector<std::u16string> StoredBoxNames(const fs::path& file)
{
    std::vector<std::u16string> names;
    const qn::iview::CPhotoBoxStore store = qn::iview::ReadPhotoBoxes(file.wstring());
    for (const auto& box : store.Boxes())
        names.push_back(box.name);
    return names;
}

std::size_t StoredPhotos(const fs::path& file, std::u16string_view box)
{
    const qn::iview::CPhotoBoxStore store = qn::iview::ReadPhotoBoxes(file.wstring());
    const int at = store.FindBox(box);
    return at < 0 ? 0 : store.Boxes()[static_cast<std::size_t>(at)].photos.size();
}

std::wstring ShownBox(HWND viewer)
{
    HWND combo = GetDlgItem(viewer, 101);
    wchar_t text[MAX_PATH] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(SendMessageW(combo, CB_GETCURSEL, 0, 0)),
                 reinterpret_cast<LPARAM>(text));
    return text;
}

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// 年賀状2027 holds two pictures (one of them also in 未分類), 𠮷田家の写真 one.
// Renaming refuses another box's name and keeps the pictures; another
// browser's box written meanwhile survives; deleting asks, いいえ keeps all,
// はい hands the pictures to 未分類; a picture taken out of its box stays on
// disk; a new box gets the unused name offered.
TEST(PhotoBoxViewer, TheBoxMenusAskFirstAndLoseNoPicture)
{
    PictureFolders folders;
    const fs::path storeFile = folders.root.path() / L"PhotoBoxes.dat";
    QNiView_SetPhotoBoxFile(storeFile.wstring());
    const std::wstring sunrise = (folders.family / L"正月.JPG").wstring();
    const std::wstring town = (folders.family / L"三重県四日市市.bmp").wstring();
    {
        qn::iview::CPhotoBoxStore store;
        const int cards = store.AddBox(u"年賀状2027");
        store.AddPhoto(cards, U16(sunrise), 1);
        store.AddPhoto(cards, U16(town), 2);
        store.AddPhoto(0, U16(sunrise), 3);
        store.AddPhoto(store.AddBox(u"𠮷田家の写真"), U16(town), 4);
        ASSERT_TRUE(qn::iview::WritePhotoBoxes(storeFile.wstring(), store));
    }
    HWND parent = MakeViewerParent();
    const RECT rect{0, 0, 500, 300};
    HWND viewer = QNiViewWindow(70, &rect, parent, 0, L"PORTACD1.0TestBoxMenus", kShortFilter);
    ASSERT_NE(viewer, nullptr);
    SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_START, 0);
    HWND combo = GetDlgItem(viewer, 101);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SendMessageW(viewer, WM_COMMAND, MAKEWPARAM(101, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    ASSERT_EQ(ShownBox(viewer), L"年賀状2027");

    // Another browser adds a box after this one read the store.
    {
        qn::iview::CPhotoBoxStore other = qn::iview::ReadPhotoBoxes(storeFile.wstring());
        other.AddPhoto(other.AddBox(u"髙橋 一郎"), u"C:\\写真\\株式会社ｶﾞｲﾄﾞ.jpg", 5);
        ASSERT_TRUE(qn::iview::WritePhotoBoxes(storeFile.wstring(), other));
    }
    ASSERT_TRUE(PlayOnMenu(viewer, combo,
                           {Key(L'm'),
                            Name(L"𠮷田家の写真"),
                            Answer(IDOK),
                            Name(L"\u3000年賀状2027 髙橋家 ")}));
    ASSERT_EQ(g_boxScript.boxTexts.size(), 1u);
    EXPECT_NE(g_boxScript.boxTexts[0].find(L"「𠮷田家の写真」という分類箱はすでにあります"), std::wstring::npos)
        << pctest::Utf8(U16(g_boxScript.boxTexts[0]));
    EXPECT_EQ(StoredBoxNames(storeFile),
              (std::vector<std::u16string>{u"未分類", u"年賀状2027 髙橋家", u"𠮷田家の写真", u"髙橋 一郎"}));
    EXPECT_EQ(StoredPhotos(storeFile, u"年賀状2027 髙橋家"), 2u);
    EXPECT_EQ(StoredPhotos(storeFile, u"𠮷田家の写真"), 1u);
    EXPECT_EQ(StoredPhotos(storeFile, u"髙橋 一郎"), 1u) << "the other browser's box is kept";
    EXPECT_EQ(ShownBox(viewer), L"年賀状2027 髙橋家");

    // 削除: the question names the box and its pictures; いいえ keeps everything.
    ASSERT_TRUE(PlayOnMenu(viewer, combo, {Key(L'd'), Answer(IDNO)}));
    ASSERT_EQ(g_boxScript.boxTexts.size(), 1u);
    EXPECT_NE(g_boxScript.boxTexts[0].find(L"分類箱「年賀状2027 髙橋家」を削除しますか？"), std::wstring::npos)
        << pctest::Utf8(U16(g_boxScript.boxTexts[0]));
    EXPECT_NE(g_boxScript.boxTexts[0].find(L"中の写真 2 枚は「未分類」に移ります"), std::wstring::npos);
    EXPECT_EQ(StoredBoxNames(storeFile).size(), 4u);
    ASSERT_TRUE(PlayOnMenu(viewer, combo, {Key(L'd'), Answer(IDYES)}));
    EXPECT_EQ(StoredBoxNames(storeFile), (std::vector<std::u16string>{u"未分類", u"𠮷田家の写真", u"髙橋 一郎"}));
    EXPECT_EQ(StoredPhotos(storeFile, u"未分類"), 2u) << "正月 once, 四日市市 moved in";
    EXPECT_EQ(ShownBox(viewer), L"未分類");
    EXPECT_EQ(SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_COUNT, 0), 2);

    // Delete on a picture takes it out of the box only.
    HWND list = ListOf(viewer);
    const int row = FindItem(list, L"三重県四日市市.bmp");
    ASSERT_GE(row, 0);
    SelectItem(list, row);
    g_boxScript = BoxScript{{Answer(IDYES)}, 0, {}};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, PlayBoxStep);
    SetFocus(list);
    SendMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
    pctest::PumpUntil([] { return g_boxScript.next == 1; }, 5000);
    KillTimer(nullptr, timer);
    ASSERT_EQ(g_boxScript.boxTexts.size(), 1u);
    EXPECT_NE(g_boxScript.boxTexts[0].find(L"「三重県四日市市.bmp」を分類箱「未分類」から削除しますか？"), std::wstring::npos)
        << pctest::Utf8(U16(g_boxScript.boxTexts[0]));
    EXPECT_EQ(StoredPhotos(storeFile, u"未分類"), 1u);
    EXPECT_TRUE(fs::exists(town)) << "the file stays on disk";
    EXPECT_EQ(StoredPhotos(storeFile, u"𠮷田家の写真"), 1u) << "the same picture in another box stays";

    // 新しい分類箱 from the pictures' menu, with the name offered.
    ASSERT_TRUE(PlayOnMenu(viewer, list, {Key(L'n'), Name(L"新しい分類箱")}));
    EXPECT_EQ(StoredBoxNames(storeFile).back(), u"新しい分類箱");
    EXPECT_EQ(ShownBox(viewer), L"新しい分類箱");

    DestroyWindow(parent);
    QNiView_SetPhotoBoxFile(L"");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\Common\\QNiView\\PORTACD1.0TestBoxMenus");
}

}  // namespace
