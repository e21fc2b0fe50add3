#include "card/design/PaperFamilyPanel.h"
#include "card/PaperClass.h"

#include <utility>

#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"

namespace {

constexpr wchar_t kPanelClass[] = L"PortacdPaperFamilyPanel";
constexpr int kCaptionHeight = 18;
constexpr int kLineHeight = 18;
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
        SaveChoice();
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

bool CPaperFamilyPanel::Create(HWND parent, int tab, ChoiceHandler onChoice, SettingHandler onSetting) {
    if (tab < 0 || tab > 3 || !RegisterPanelClass())
        return false;
    m_tab = tab;
    m_onChoice = std::move(onChoice);
    m_onSetting = std::move(onSetting);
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
    if (tab == 0 || tab == 1) {
        AddGroup(L"方向", kPaperPostcardDirection, 6005, {L"縦書き(&X)", L"横書き(&Y)", L"横置き(&P)"}, true);
        AddGroup(L"差出人", kPaperPostcardSender, 6010, {L"あり(&M)", L"なし(&N)"}, true);
        AddGroup(L"差出人の郵便番号", kPaperPostcardPlace, 6015,
                 {L"郵便番号枠内(&W)", L"差出人枠内・住所の前の行(&B)", L"差出人枠内・住所と同じ行(&J)"}, false);
        AddGroup(L"郵便番号記入枠", kPaperPostcardDigits, 6008, {L"5桁(&G)", L"7桁(&Z)"}, true);
    } else if (tab == 2) {
        AddGroup(L"種別", kPaperEnvelopeSide, 6005, {L"宛先(&D)", L"差出人(&S)"}, true);
        AddGroup(L"方向", kPaperEnvelopeDirection, 6007, {L"縦書き(&X)", L"横書き(&Y)", L"横置き(&P)"}, true);
        AddGroup(L"郵便番号記入枠", kPaperEnvelopeDigits, 6010, {L"5桁(&G)", L"7桁(&Z)"}, true);
    } else {
        AddGroup(L"種別", kPaperLabelSide, 6005, {L"宛先(&D)", L"差出人(&S)"}, true);
    }
    return Fill();
}

void CPaperFamilyPanel::AddGroup(const wchar_t* title, int code, int firstId,
                                 std::initializer_list<const wchar_t*> texts, bool oneRow) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    Group group;
    group.code = code;
    group.oneRow = oneRow;
    group.title = ::CreateWindowExW(0, L"STATIC", title, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_window, nullptr,
                                    instance, nullptr);
    ::SendMessageW(group.title, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    int id = firstId;
    for (const wchar_t* text : texts) {
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (id == firstId ? WS_GROUP | WS_TABSTOP : 0);
        HWND button = ::CreateWindowExW(0, L"BUTTON", text, style, 0, 0, 0, 0, m_window,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        group.buttons.push_back(button);
    }
    m_groups.push_back(std::move(group));
}

const CPaperFamilyPanel::Group* CPaperFamilyPanel::GroupOf(int code) const {
    for (const Group& group : m_groups)
        if (group.code == code)
            return &group;
    return nullptr;
}

int CPaperFamilyPanel::ButtonId(int code, int index) const {
    const Group* group = GroupOf(code);
    if (!group || index < 0 || static_cast<std::size_t>(index) >= group->buttons.size())
        return 0;
    return ::GetDlgCtrlID(group->buttons[static_cast<std::size_t>(index)]);
}

int CPaperFamilyPanel::CheckedIndex(int code) const {
    const Group* group = GroupOf(code);
    if (!group)
        return -1;
    for (std::size_t i = 0; i < group->buttons.size(); ++i)
        if (::SendMessageW(group->buttons[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    return -1;
}

void CPaperFamilyPanel::EnableGroup(int code, bool on) const {
    if (const Group* group = GroupOf(code)) {
        ::EnableWindow(group->title, on);
        for (HWND button : group->buttons)
            ::EnableWindow(button, on);
    }
}

void CPaperFamilyPanel::ShowValues(PCXDOC document) {
    PaperValues values;
    if (!ReadPaperValues(document, values))
        return;
    m_shown = true;
    for (const Group& group : m_groups) {
        const int index = PaperSettingIndex(values, group.code);
        for (std::size_t i = 0; i < group.buttons.size(); ++i)
            ::SendMessageW(group.buttons[i], BM_SETCHECK,
                           static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    const std::int32_t key = values.paper.paperId;
    std::int32_t fiveDigits = 0;
    const std::int32_t item[1] = {kPaperFiveDigitBoxesItem};
    // A paper without a 5-digit layout has 7 digits and nothing to choose.
    const bool digitsFixed = key >= 0 && (!PCX_DicGetData(key, item, 1, &fiveDigits) || fiveDigits == -1);
    if (m_tab == 0 || m_tab == 1) {
        // A reply card's reply half carries the sender in the addressee's place.
        const bool replyHalf = m_tab == 1 && key >= 0 && PCX_GetPaperBehavior(key, 31) == 2 &&
                               PCX_GetPaperBehavior(key, 32) != 0;
        EnableGroup(kPaperPostcardSender, !replyHalf);
        EnableGroup(kPaperPostcardPlace, !replyHalf && values.paper.senderMode != 2);
        EnableGroup(kPaperPostcardDigits, !digitsFixed);
    } else if (m_tab == 2) {
        EnableGroup(kPaperEnvelopeDigits, values.paper.senderMode != 4 && !digitsFixed);
    }
}

bool CPaperFamilyPanel::IsGroupEnabled(int code) const {
    const Group* group = GroupOf(code);
    return group && !group->buttons.empty() && ::IsWindowEnabled(group->buttons.front());
}

std::vector<std::pair<int, int>> CPaperFamilyPanel::RestoreChoice() {
    m_restored = true;
    const CPaperPanelProfile profile(m_tab);
    std::vector<int> keys;
    for (const FamilyPaper& paper : m_papers)
        keys.push_back(paper.key);
    if (const int key = profile.FindPaper(keys); key >= 0)
        SelectPaper(key);
    std::vector<std::pair<int, int>> groups;
    for (const Group& group : m_groups)
        if (const int index = profile.GroupIndex(group.code); index >= 0)
            groups.emplace_back(group.code, index);
    return groups;
}

void CPaperFamilyPanel::SaveChoice() const {
    if (!m_shown || m_papers.empty())
        return;
    CPaperPanelProfile profile(m_tab);
    for (const Group& group : m_groups)
        profile.SetGroupIndex(group.code, CheckedIndex(group.code));
    profile.SetPaper(ChosenKey());
    profile.Save();
}

void CPaperFamilyPanel::OnButton(HWND button) {
    if (!m_onSetting || ::SendMessageW(button, BM_GETCHECK, 0, 0) != BST_CHECKED)
        return;
    for (const Group& group : m_groups)
        for (std::size_t i = 0; i < group.buttons.size(); ++i)
            if (group.buttons[i] == button) {
                m_onSetting(group.code, static_cast<int>(i));
                return;
            }
}

int CPaperFamilyPanel::Height() const {
    int height = kListHeight;
    for (const Group& group : m_groups)
        height += kLineHeight * (1 + (group.oneRow ? 1 : static_cast<int>(group.buttons.size())));
    return height + 4;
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
    ::MoveWindow(m_window, area.left, area.top, width, Height(), TRUE);
    ::MoveWindow(m_caption, 4, 2, width - 8, kCaptionHeight - 4, TRUE);
    ::MoveWindow(m_list, 4, kCaptionHeight, width - 8, kListHeight - kCaptionHeight - 4, TRUE);
    int y = kListHeight;
    for (const Group& group : m_groups) {
        ::MoveWindow(group.title, 4, y + 2, width - 8, kLineHeight - 2, TRUE);
        y += kLineHeight;
        const int count = static_cast<int>(group.buttons.size());
        for (int i = 0; i < count; ++i) {
            HWND button = group.buttons[static_cast<std::size_t>(i)];
            if (group.oneRow) {
                const int cell = (width - 20) / count;
                ::MoveWindow(button, 16 + i * cell, y, cell - 2, kLineHeight, TRUE);
            } else {
                ::MoveWindow(button, 16, y, width - 20, kLineHeight, TRUE);
                y += kLineHeight;
            }
        }
        if (group.oneRow)
            y += kLineHeight;
    }
}

LRESULT CALLBACK CPaperFamilyPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CPaperFamilyPanel*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COMMAND && self && HIWORD(wParam) == LBN_SELCHANGE &&
        reinterpret_cast<HWND>(lParam) == self->m_list && !self->m_filling && self->m_onChoice) {
        self->m_onChoice(self->ChosenKey());
        return 0;
    }
    if (message == WM_COMMAND && self && HIWORD(wParam) == BN_CLICKED && lParam) {
        self->OnButton(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    // Gone with the screen: the buttons and the list are still there to read.
    if (message == WM_DESTROY && self) {
        self->SaveChoice();
        self->m_window = nullptr;
    }
    if (message == WM_CTLCOLORSTATIC) {
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
