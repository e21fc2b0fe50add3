/*
 * Supplies the filer tests with text conversion, throwaway files and windows, and a host that owns
 * the listing window. The host builds an owner window with a list view, attaches a pane to the
 * listing and hears of progress through WM_NOTIFY: OwnerProc finds the host from the window, and
 * OnNotify turns the codes it knows into counters, texts and paths. The waiting methods pump
 * messages until the idle counter moves, so a test starts the work first and reads the results
 * afterwards.
 */
#include "FilerTestKit.h"

#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "TestSupport.h"
#include "viewsupport/win/FileOperations.h"
#include "viewsupport/win/FilerRecords.h"

namespace filertest {

std::wstring Widen(const std::string& utf8)
{
    // UTF-8 never has fewer bytes than UTF-16 has units, so this is room enough: 年 is 3 bytes and
    // 1 unit, 𠮷 4 bytes and 2 units. The second resize cuts the rest; empty input stays empty.
    std::wstring out(utf8.size(), L'\0');
    out.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), int(out.size()))));
    return out;
}

std::string Narrow(const std::wstring& text)
{
    std::string out(text.size() * 4, '\0');
    out.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()), nullptr, nullptr)));
    return out;
}

bool MakeFile(const std::wstring& path, const std::string& text)
{
    // CREATE_NEW fails on a path that exists, so a test gets false instead of overwriting a file.
    HANDLE file = CreateFileW(qn::vda::Extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = text.empty() || WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok;
}

bool MakeFolder(const std::wstring& path) { return CreateDirectoryW(qn::vda::Extended(path).c_str(), nullptr) != 0; }

HWND MakeTestWindow(const wchar_t* className, WNDPROC proc, void* owner, DWORD style, const RECT& rect, HWND parent)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    // Registering the same name again fails and is ignored, which leaves the first proc in force:
    // one class name must go with one proc.
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, className, L"", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return hwnd;
}

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(qn::vda::Extended(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const std::wstring& path)
{
    HANDLE file = CreateFileW(qn::vda::Extended(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<cannot open>";
    // No more than the first 256 bytes are returned. A failed read leaves read at 0 and gives an
    // empty text.
    char buffer[256];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

Scratch::Scratch()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    // The process id keeps test processes apart and the counter the objects within one, as in
    // filer-4120-1 and filer-4120-2.
    m_path = std::wstring(temp) + L"filer-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    if (m_path.back() == L'\\')
        m_path.pop_back();
    MakeFolder(m_path);
}

Scratch::~Scratch() { qn::vda::DeleteItems({m_path}, false); }

std::vector<std::wstring> ListTexts(HWND list)
{
    std::vector<std::wstring> names;
    const int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        wchar_t text[1024] = {};
        // iSubItem stays 0, the first column. The buffer takes 1023 characters and the terminator;
        // longer text is cut.
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = 1024;
        SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        names.emplace_back(text);
    }
    return names;
}

FilerHost::FilerHost(Look look)
{
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&icc);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &OwnerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"FilerTestOwner";
        return RegisterClassW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    const DWORD shown = look == Look::Shown ? WS_VISIBLE : 0;
    // this travels as the creation parameter, so OwnerProc can store it on WM_NCCREATE.
    m_owner = CreateWindowExW(0, L"FilerTestOwner", L"ファイル一覧", WS_OVERLAPPEDWINDOW | shown, 40, 40, 620, 360,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    RECT client{};
    GetClientRect(m_owner, &client);
    m_listHwnd = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, client.right,
                                 client.bottom, m_owner, reinterpret_cast<HMENU>(kListId), GetModuleHandleW(nullptr),
                                 nullptr);
    SendMessageW(m_listHwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    m_listing = filer::CFilerEnumWnd::Create(0, nullptr);
    EXPECT_NE(m_listing, nullptr);
    EXPECT_TRUE(m_pane.Attach(m_listing, kListId, m_owner));
    EXPECT_TRUE(m_listing->Advise());
    if (look == Look::Shown)
        SetFocus(m_listHwnd);
}

FilerHost::~FilerHost()
{
    // Detaching comes first, while the list window still exists; destroying the owner takes that
    // child with it.
    m_pane.Detach();  // the last pane: the listing window goes with it
    DestroyWindow(m_owner);
    pctest::PumpPending();
}

bool FilerHost::BrowseAndWait(const std::wstring& folder, DWORD timeoutMs)
{
    // Read before the call, so an idle report that arrives while BrowsePath is still running
    // counts too.
    const int before = idleCount;
    return m_listing->BrowsePath(folder) && pctest::PumpUntil([&] { return idleCount > before; }, timeoutMs);
}

bool FilerHost::WaitIdle(DWORD timeoutMs)
{
    // Only reports after this point count: pumping between the start of an operation and this call
    // could use up the awaited one and leave the wait to time out.
    const int before = idleCount;
    return pctest::PumpUntil([&] { return idleCount > before; }, timeoutMs);
}

std::vector<std::wstring> FilerHost::Names() const { return ListTexts(m_listHwnd); }

int FilerHost::IndexOf(const std::wstring& name) const
{
    const auto names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i);
    return -1;
}

void FilerHost::SelectOnly(const std::vector<int>& indexes)
{
    // Index -1 addresses every item, so the earlier selection and focus go first. With empty
    // indexes nothing is selected afterwards.
    ListView_SetItemState(m_listHwnd, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int i : indexes)
        ListView_SetItemState(m_listHwnd, i, LVIS_SELECTED, LVIS_SELECTED);
    if (!indexes.empty())
        ListView_SetItemState(m_listHwnd, indexes.front(), LVIS_FOCUSED, LVIS_FOCUSED);
    SetFocus(m_listHwnd);
}

POINT FilerHost::ItemCentre(int index) const
{
    RECT rc{};
    ListView_GetItemRect(m_listHwnd, index, &rc, LVIR_LABEL);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

LRESULT FilerHost::OnNotify(const filer::FilerNotify& record)
{
    const int code = static_cast<int>(record.hdr.code);
    switch (code) {
    case filer::kNotifyIdle:
        ++idleCount;
        break;
    case filer::kNotifyMayRun:
        // The answer goes back in the record itself, so the const has to be cast away.
        const_cast<filer::FilerNotify&>(record).v1 = 1;
        break;
    case filer::kNotifyOperationDone:
        ++operationsDone;
        lastResult = static_cast<HRESULT>(record.v1);
        break;
    case filer::kNotifyStatusText: {
        const auto* text = reinterpret_cast<const wchar_t*>(record.v4);
        (record.v3 == 1 ? totalText : statusText) = text ? text : L"";
        break;
    }
    case filer::kNotifyAccept: {
        // v1 points to an array of v2 items. accepted is only added to here, so a second
        // acceptance follows the first.
        const auto* items = reinterpret_cast<const qn::vda::FilerItemPtr*>(record.v1);
        for (LONG_PTR i = 0; i < record.v2; ++i)
            accepted.push_back(items[i]->Path());
        break;
    }
    default:
        break;
    }
    return 0;
}

LRESULT CALLBACK FilerHost::OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<FilerHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // NMHDR holds the code unsigned, so it is cast before it meets the negative bounds. Codes
    // outside -9999..-9983, such as the list view's own, come with other structures and must not
    // be read as a FilerNotify.
    if (message == WM_NOTIFY && self && static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code) <= -9983 &&
        static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code) >= -9999)
        return self->OnNotify(*reinterpret_cast<const filer::FilerNotify*>(lParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace filertest
