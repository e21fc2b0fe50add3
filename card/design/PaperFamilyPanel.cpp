#include "card/design/PaperFamilyPanel.h"

#include <utility>

namespace {

constexpr wchar_t kPanelClass[] = L"PortacdPaperFamilyPanel";
constexpr int kCaptionHeight = 18;
const wchar_t* const kCaptions[] = {L"はがき種類(&C)", L"はがき種類(&C)", L"封筒種類(&C)", L"品名(&L)"};

bool RegisterPanelClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), kPanelClass, &wc))
        return true;
    wc.lpfnWndProc = &CPaperFamilyPanel::WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kPanelClass;
    return ::RegisterClassExW(&wc) != 0;
}

}  // namespace

CPaperFamilyPanel::~CPaperFamilyPanel() {
    if (m_window && ::IsWindow(m_window)) {
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
}

int CPaperFamilyPanel::ListId(int tab) {
    switch (tab) {
    case 2: return 6060;
    case 3: return 6061;
    default: return 6014;
    }
}

bool CPaperFamilyPanel::Create(HWND parent, int tab, ChoiceHandler onChoice) {
    if (tab < 0 || tab > 3 || !RegisterPanelClass())
        return false;
    m_tab = tab;
    m_onChoice = std::move(onChoice);
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    m_window = ::CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                 parent, nullptr, instance, nullptr);
    if (!m_window)
        return false;
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_caption = ::CreateWindowExW(0, L"STATIC", kCaptions[tab], WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_window, nullptr,
                                  instance, nullptr);
    m_list = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0,
                               0, 0, 0, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ListId(tab))), instance,
                               nullptr);
    if (!m_caption || !m_list)
        return false;
    ::SendMessageW(m_caption, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return Fill();
}

bool CPaperFamilyPanel::Fill() {
    m_filling = true;
    m_papers = ListFamilyPapers(m_tab);
    ::SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    for (const FamilyPaper& paper : m_papers)
        ::SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.text.c_str()));
    m_filling = false;
    return !m_papers.empty();
}

void CPaperFamilyPanel::SelectPaper(int key) {
    for (std::size_t i = 0; i < m_papers.size(); ++i)
        if (m_papers[i].key == key) {
            ::SendMessageW(m_list, LB_SETCURSEL, i, 0);
            return;
        }
}

int CPaperFamilyPanel::ChosenKey() const {
    if (m_papers.empty())
        return -1;
    const LRESULT index = ::SendMessageW(m_list, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= m_papers.size())
        return m_papers.front().key;
    return m_papers[static_cast<std::size_t>(index)].key;
}

void CPaperFamilyPanel::Place(const RECT& area) {
    if (!m_window)
        return;
    const int width = area.right - area.left;
    ::MoveWindow(m_window, area.left, area.top, width, kListHeight, TRUE);
    ::MoveWindow(m_caption, 4, 2, width - 8, kCaptionHeight - 4, TRUE);
    ::MoveWindow(m_list, 4, kCaptionHeight, width - 8, kListHeight - kCaptionHeight - 4, TRUE);
}

LRESULT CALLBACK CPaperFamilyPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CPaperFamilyPanel*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COMMAND && self && HIWORD(wParam) == LBN_SELCHANGE &&
        reinterpret_cast<HWND>(lParam) == self->m_list && !self->m_filling && self->m_onChoice) {
        self->m_onChoice(self->ChosenKey());
        return 0;
    }
    if (message == WM_CTLCOLORSTATIC) {
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
