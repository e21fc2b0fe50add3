#pragma once
// What the running program shows in its menus and tool bars, read through
// the probe module (MenuWalkProbe.cpp) that a message hook loads into it.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame/RunningProgram.h"
#include "common/TestSupport.h"
#include "common/WindowTestKit.h"

namespace probe {

// The print panel beside the list, found by its run button.
inline HWND PrintPanelRunButton(const running::Program& program) {
    constexpr int kPrintPanelRun = 7154;
    return running::FindVisibleChild(program.frame, [](HWND w) { return ::GetDlgCtrlID(w) == kPrintPanelRun; });
}

struct MenuItem {
    std::string path;  // positions from the menu bar, "1/0"
    UINT id = 0;       // 0 for a pop-up
    bool greyed = false, checked = false, popup = false;
    std::wstring text;  // as shown, with its access key and keys
};

struct ToolButton {
    int bar = 0, index = 0;
    UINT command = 0;
    unsigned state = 0;
    RECT rect{};  // on the screen
    bool Enabled() const { return (state & 1) != 0; }
};

struct Report {
    bool read = false;
    std::vector<MenuItem> menu;
    std::vector<ToolButton> tools;
    std::vector<UINT> commands;  // given to the main window since the last report

    bool Ran(UINT id) const { return std::find(commands.begin(), commands.end(), id) != commands.end(); }

    const MenuItem* Item(UINT id) const {
        for (const MenuItem& item : menu)
            if (item.id == id)
                return &item;
        return nullptr;
    }
    // The item's menu path as the user reads it: "編集 > 取り消し".
    std::wstring PathText(const MenuItem& item) const {
        std::wstring text;
        std::string prefix;
        std::size_t from = 0;
        while (from <= item.path.size()) {
            const std::size_t slash = item.path.find('/', from);
            prefix = item.path.substr(0, slash);
            for (const MenuItem& level : menu)
                if (level.path == prefix)
                    text += (text.empty() ? L"" : L" > ") + running::PlainText(level.text);
            if (slash == std::string::npos)
                break;
            from = slash + 1;
        }
        return text;
    }
};

inline std::wstring FromUtf8(const std::string& text) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

inline Report Parse(const std::string& bytes) {
    Report report;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        // A menu item's text, the last field, keeps its tab before the keys.
        const std::size_t fields = line.rfind("menu\t", 0) == 0 ? 5 : 9;
        std::vector<std::string> f;
        std::size_t from = 0;
        for (std::size_t tab; f.size() + 1 < fields && (tab = line.find('\t', from)) != std::string::npos;
             from = tab + 1)
            f.push_back(line.substr(from, tab - from));
        f.push_back(line.substr(from));
        if (f[0] == "command" && f.size() >= 2) {
            report.commands.push_back(static_cast<UINT>(std::stoul(f[1])));
        } else if (f[0] == "end") {
            report.read = true;
        } else if (f[0] == "menu" && f.size() == 5) {
            MenuItem item;
            item.path = f[1];
            item.id = static_cast<UINT>(std::stoul(f[2]));
            item.greyed = f[3].find('g') != std::string::npos;
            item.checked = f[3].find('c') != std::string::npos;
            item.popup = f[3].find('p') != std::string::npos;
            item.text = FromUtf8(f[4]);
            report.menu.push_back(item);
        } else if (f[0] == "tool" && f.size() == 9) {
            ToolButton button;
            button.bar = std::stoi(f[1]);
            button.index = std::stoi(f[2]);
            button.command = static_cast<UINT>(std::stoul(f[3]));
            button.state = static_cast<unsigned>(std::stoul(f[4]));
            button.rect = {std::stol(f[5]), std::stol(f[6]), std::stol(f[7]), std::stol(f[8])};
            report.tools.push_back(button);
        }
    }
    return report;
}

// The probe hooked into the program's user-interface thread while it lives.
class Probe {
public:
    static constexpr WPARAM kMenus = 1, kTools = 2;

    explicit Probe(const running::Program& program) : m_frame(program.frame), m_pid(program.process.Id()) {
        const std::string path = pctest::PathFromEnvironment("PC_MENU_WALK_PROBE");
        m_module = ::LoadLibraryA(path.c_str());
        auto hook = m_module ? reinterpret_cast<HOOKPROC>(::GetProcAddress(m_module, "WalkProbeHook")) : nullptr;
        auto sentHook = m_module ? reinterpret_cast<HOOKPROC>(::GetProcAddress(m_module, "WalkProbeSentHook")) : nullptr;
        const DWORD thread = m_frame ? ::GetWindowThreadProcessId(m_frame, nullptr) : 0;
        if (hook && sentHook && thread) {
            m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, hook, m_module, thread);
            m_sentHook = ::SetWindowsHookExW(WH_CALLWNDPROC, sentHook, m_module, thread);
        }
    }
    ~Probe() {
        if (m_sentHook)
            ::UnhookWindowsHookEx(m_sentHook);
        if (m_hook)
            ::UnhookWindowsHookEx(m_hook);
        if (m_module)
            ::FreeLibrary(m_module);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool Hooked() const { return m_hook && m_sentHook; }

    // What the program shows now; read is false when it did not answer
    // (busy in a loop that takes no messages, or gone).
    Report Read(WPARAM what = kMenus | kTools, DWORD timeoutMs = 10000) const {
        const DWORD start = ::GetTickCount();
        Report report = Ask(what, timeoutMs);
        ++m_reads;
        m_readMs += ::GetTickCount() - start;
        return report;
    }
    // How many reads, and how long they took together.
    unsigned long Reads() const { return m_reads; }
    unsigned long ReadMs() const { return m_readMs; }

private:
    Report Ask(WPARAM what, DWORD timeoutMs) const {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        const std::wstring file = std::wstring(folder) + L"portacd-walk-probe-" + std::to_wstring(m_pid) + L".txt";
        ::DeleteFileW(file.c_str());
        static const UINT request = ::RegisterWindowMessageW(L"PortacdWalkProbe");
        if (!m_hook || !::PostMessageW(m_frame, request, what, 0))
            return {};
        Report report;
        pctest::WaitUntil(
            [&] {
                std::ifstream in(std::filesystem::path(file), std::ios::binary);
                if (!in)
                    return false;
                std::ostringstream bytes;
                bytes << in.rdbuf();
                report = Parse(bytes.str());
                return report.read;
            },
            timeoutMs);
        ::DeleteFileW(file.c_str());
        return report;
    }

    HWND m_frame = nullptr;
    mutable unsigned long m_reads = 0, m_readMs = 0;
    DWORD m_pid = 0;
    HMODULE m_module = nullptr;
    HHOOK m_hook = nullptr;
    HHOOK m_sentHook = nullptr;
};

}  // namespace probe
