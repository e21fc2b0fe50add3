// A small module the walk tests load into the running program through a
// message hook: asked by a registered message posted to the main frame, it
// writes what the user would see of the frame's menus and tool bars (each
// item's command, state and text, each button's place) to a file beside the
// program's temporary files. Menus and tool bars of another process cannot
// be read from outside under Wine, and the program keeps no test hooks.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The tool bar window's messages and packed button record (see the
// library's tool bar): kept to the few the probe reads.
constexpr wchar_t kToolWindowClass[] = L"QfxToolbarWindow32";
constexpr UINT kGetItemRect = WM_USER + 111, kGetItemCount = WM_USER + 112, kGetButtonInfo = WM_USER + 115;
constexpr std::size_t kButtonInfoSize = 50;

std::string Utf8(const std::wstring& text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// A text is a line's last field, tabs and all: line ends kept out.
std::wstring Field(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return text;
}

void ReportMenu(HWND frame, HMENU menu, const std::string& path, std::string& out) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
            continue;
        const std::string here = path.empty() ? std::to_string(i) : path + "/" + std::to_string(i);
        if (info.hSubMenu)  // brought up to date as when the user opens it
            ::SendMessageW(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(info.hSubMenu), MAKELPARAM(i, FALSE));
        // The state again: opening a pop-up may change its own item's.
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        std::string flags;
        if (info.fState & MFS_GRAYED)
            flags += 'g';
        if (info.fState & MFS_CHECKED)
            flags += 'c';
        if (info.hSubMenu)
            flags += 'p';
        out += "menu\t" + here + "\t" + std::to_string(info.hSubMenu ? 0 : info.wID) + "\t" + flags + "\t" +
               Utf8(Field(text)) + "\n";
        if (info.hSubMenu)
            ReportMenu(frame, info.hSubMenu, here, out);
    }
}

struct ToolSearch {
    std::string* out;
    int bar;
};

BOOL CALLBACK ReportToolBar(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ToolSearch*>(param);
    wchar_t cls[64] = {};
    ::GetClassNameW(window, cls, 64);
    if (lstrcmpW(cls, kToolWindowClass) != 0 || !::IsWindowVisible(window))
        return TRUE;
    const int bar = search->bar++;
    const int count = static_cast<int>(::SendMessageW(window, kGetItemCount, 0, 0));
    for (int i = 0; i < count; ++i) {
        unsigned char info[kButtonInfoSize] = {};
        RECT rect{};
        if (!::SendMessageW(window, kGetButtonInfo, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(info)) ||
            !::SendMessageW(window, kGetItemRect, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)))
            continue;
        const unsigned command = info[6] | info[7] << 8 | info[8] << 16 | static_cast<unsigned>(info[9]) << 24;
        const unsigned state = info[32] | info[33] << 8;
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        char line[160];
        std::snprintf(line, sizeof line, "tool\t%d\t%d\t%u\t%u\t%ld\t%ld\t%ld\t%ld\n", bar, i, command, state,
                      rect.left, rect.top, rect.right, rect.bottom);
        *search->out += line;
    }
    return TRUE;
}

BOOL CALLBACK ReportTopToolBars(HWND window, LPARAM param) {
    ReportToolBar(window, param);
    ::EnumChildWindows(window, &ReportToolBar, param);
    return TRUE;
}

// The commands the frame was given since the last report, by any way
// (a menu, a key of the key table, a button).
std::vector<unsigned> g_commands;

void NoteCommand(HWND window, UINT message, WPARAM wParam) {
    if (message == WM_COMMAND && window && !::GetParent(window) && LOWORD(wParam) >= 0x8000 && g_commands.size() < 256)
        g_commands.push_back(LOWORD(wParam));
}

void WriteReport(HWND frame, WPARAM what) {
    std::string out;
    for (unsigned command : g_commands)
        out += "command\t" + std::to_string(command) + "\n";
    g_commands.clear();
    if (what & 1) {
        if (HMENU bar = ::GetMenu(frame))
            ReportMenu(frame, bar, "", out);
    }
    if (what & 2) {
        ToolSearch search{&out, 0};
        ::EnumThreadWindows(::GetCurrentThreadId(), &ReportTopToolBars, reinterpret_cast<LPARAM>(&search));
    }
    out += "end\n";
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring name = std::wstring(folder) + L"portacd-walk-probe-" + std::to_wstring(::GetCurrentProcessId());
    const std::wstring part = name + L".part";
    HANDLE file = ::CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    ::CloseHandle(file);
    ::MoveFileExW(part.c_str(), (name + L".txt").c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK WalkProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT request = ::RegisterWindowMessageW(L"PortacdWalkProbe");
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg && msg->message == request && msg->hwnd) {
        WriteReport(msg->hwnd, msg->wParam);
        msg->message = WM_NULL;
    } else if (code == HC_ACTION && wParam == PM_REMOVE && msg) {
        NoteCommand(msg->hwnd, msg->message, msg->wParam);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK WalkProbeSentHook(int code, WPARAM wParam, LPARAM lParam) {
    if (const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam); code == HC_ACTION && sent)
        NoteCommand(sent->hwnd, sent->message, sent->wParam);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
