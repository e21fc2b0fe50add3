#include "card/design/PaperPanel.h"

#include <algorithm>

#include "card/PaperClass.h"
#include "card/design/PaperChoice.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"

namespace {

constexpr wchar_t kPaperPanelClass[] = L"PortacdPaperPanel";
constexpr int kPanelLineGap = 2;

bool RegisterPaperPanelClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), kPaperPanelClass, &wc))
        return true;
    wc.lpfnWndProc = &CPaperPanel::WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kPaperPanelClass;
    return ::RegisterClassExW(&wc) != 0;
}

std::wstring AsWideText(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

CPaperPanel::~CPaperPanel() {
    if (m_window && ::IsWindow(m_window)) {
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
}

void CPaperPanel::Destroy() {
    if (m_window && ::IsWindow(m_window)) {
        SaveChoice();
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
    m_window = nullptr;
}

bool CPaperPanel::Create(HWND parent, ChoiceHandler onChoice, SettingHandler onSetting, ChangeHandler onChange) {
    if (m_tab < 0 || m_tab > 3 || !RegisterPaperPanelClass())
        return false;
    m_onChoice = std::move(onChoice);
    m_onSetting = std::move(onSetting);
    m_onChange = std::move(onChange);
    m_laidOut = false;  // a page made again has everything to place
    m_window = ::CreateWindowExW(WS_EX_CONTROLPARENT, kPaperPanelClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                 parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!m_window)
        return false;
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_filling = true;
    CreateControls();
    m_filling = false;
    return Fill();
}

HWND CPaperPanel::AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int id, DWORD exStyle) {
    HWND control = ::CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                     nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

HWND CPaperPanel::AddList(int id) {
    return AddControl(L"LISTBOX", L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, id,
                      WS_EX_CLIENTEDGE);
}

int CPaperPanel::AddLine(std::vector<HWND> windows, std::vector<int> widths, int height, int indent) {
    Line line;
    widths.resize(windows.size(), 0);
    line.windows = std::move(windows);
    line.widths = std::move(widths);
    line.height = height;
    line.indent = indent;
    m_lines.push_back(std::move(line));
    return static_cast<int>(m_lines.size()) - 1;
}

void CPaperPanel::ShowLine(int index, bool shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_lines.size())
        return;
    Line& line = m_lines[static_cast<std::size_t>(index)];
    if (line.shown == shown)
        return;
    line.shown = shown;
    for (HWND window : line.windows)
        ::ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
    Relayout();
}

void CPaperPanel::AddGroup(const wchar_t* title, int code, std::initializer_list<int> ids,
                           std::initializer_list<const wchar_t*> texts, bool across, int titleId) {
    Group group;
    group.code = code;
    group.title = AddStatic(title, titleId);
    AddLine({group.title});
    const int first = *ids.begin();
    auto text = texts.begin();
    for (int id : ids) {
        group.buttons.push_back(AddControl(L"BUTTON", *text++,
                                           BS_AUTORADIOBUTTON | (id == first ? WS_GROUP | WS_TABSTOP : 0), id));
        if (!across)
            AddLine({group.buttons.back()}, {}, 18, 16);
    }
    if (across)
        AddLine(group.buttons, {}, 18, 16);
    m_groups.push_back(std::move(group));
}

const CPaperPanel::Group* CPaperPanel::GroupOf(int code) const {
    for (const Group& group : m_groups)
        if (group.code == code)
            return &group;
    return nullptr;
}

int CPaperPanel::ButtonId(int code, int index) const {
    const Group* group = GroupOf(code);
    if (!group || index < 0 || static_cast<std::size_t>(index) >= group->buttons.size())
        return 0;
    return ::GetDlgCtrlID(group->buttons[static_cast<std::size_t>(index)]);
}

int CPaperPanel::CheckedIndex(int code) const {
    const Group* group = GroupOf(code);
    if (!group)
        return -1;
    for (std::size_t i = 0; i < group->buttons.size(); ++i)
        if (::SendMessageW(group->buttons[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    return -1;
}

void CPaperPanel::SetGroupIndex(int code, int index) const {
    if (const Group* group = GroupOf(code))
        for (std::size_t i = 0; i < group->buttons.size(); ++i)
            ::SendMessageW(group->buttons[i], BM_SETCHECK,
                           static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CPaperPanel::EnableGroup(int code, bool on) const {
    if (const Group* group = GroupOf(code)) {
        ::EnableWindow(group->title, on);
        for (HWND button : group->buttons)
            ::EnableWindow(button, on);
    }
}

bool CPaperPanel::IsGroupEnabled(int code) const {
    const Group* group = GroupOf(code);
    return group && !group->buttons.empty() && ::IsWindowEnabled(group->buttons.front());
}

std::wstring CPaperPanel::Text(int id) const {
    wchar_t text[256] = {};
    if (HWND item = Item(id))
        ::GetWindowTextW(item, text, 256);
    return text;
}

void CPaperPanel::AddSizeLine() {
    AddLine({AddStatic(L"用紙サイズ"), AddControl(L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL, kSizeText,
                                                  WS_EX_CLIENTEDGE)},
            {70, 0}, 20);
}

int CPaperPanel::AddPreview(int id) {
    m_previewId = id;
    return AddLine({AddControl(L"STATIC", L"", SS_OWNERDRAW, id)}, {}, 110);
}

void CPaperPanel::AddSampleButton() {
    // Greyed until the host finds samples of the family (EnableSamples).
    HWND button = AddControl(L"BUTTON", L"サンプル選択へ(&Q)", BS_PUSHBUTTON | WS_TABSTOP, kSampleButton);
    ::EnableWindow(button, FALSE);
    AddLine({button}, {140}, 24);
}

void CPaperPanel::EnableSamples(bool on) const {
    if (HWND button = Item(kSampleButton))
        ::EnableWindow(button, on);
}

void CPaperPanel::ShowPaperSize(const PcxDocumentData& paper) {
    m_sheet = SheetOfPaper(paper);
    m_hasSheet = true;
    ::SetDlgItemTextW(m_window, kSizeText, PaperSizeText(m_sheet.width, m_sheet.height).c_str());
    if (m_previewId)
        ::InvalidateRect(Item(m_previewId), nullptr, TRUE);
}

void CPaperPanel::DrawPreview(const DRAWITEMSTRUCT& item) const { DrawPaperPreview(item, m_sheet, m_hasSheet); }

void CPaperPanel::ShowValues(PCXDOC document) {
    PaperValues values;
    if (!ReadPaperValues(document, values))
        return;
    m_shown = true;
    for (const Group& group : m_groups)
        SetGroupIndex(group.code, PaperSettingIndex(values, group.code));
    ShowPaperSize(*PCX_GetDocumentData(document));
}

std::vector<int> CPaperPanel::Keys() const { return FamilyPaperKeys(m_papers, m_tab); }

std::vector<std::pair<int, int>> CPaperPanel::RestoreChoice() {
    m_restored = true;
    const CPaperPanelProfile profile(m_tab);
    if (const int key = profile.FindPaper(Keys()); key >= 0)
        SelectPaper(key);
    m_filling = true;
    RestoreExtras(profile);
    m_filling = false;
    std::vector<std::pair<int, int>> groups;
    for (const Group& group : m_groups)
        if (const int index = profile.GroupIndex(group.code); index >= 0)
            groups.emplace_back(group.code, index);
    return groups;
}

void CPaperPanel::SaveChoice() const {
    if (!m_shown || m_papers.empty())
        return;
    CPaperPanelProfile profile(m_tab);
    for (const Group& group : m_groups)
        profile.SetGroupIndex(group.code, CheckedIndex(group.code));
    if (const int key = ChosenKey(); key >= 0)
        profile.SetPaper(key);
    SaveExtras(profile);
    profile.Save();
}

void CPaperPanel::OnButton(HWND button) {
    if (::GetDlgCtrlID(button) == kSampleButton) {
        if (m_onSample)
            m_onSample();
        return;
    }
    for (const Group& group : m_groups)
        for (std::size_t i = 0; i < group.buttons.size(); ++i)
            if (group.buttons[i] == button) {
                if (::SendMessageW(button, BM_GETCHECK, 0, 0) != BST_CHECKED)
                    return;
                OnGroupClicked(group.code, static_cast<int>(i));
                if (m_onSetting)
                    m_onSetting(group.code, static_cast<int>(i));
                return;
            }
    OnControl(::GetDlgCtrlID(button), BN_CLICKED, button);
}

void CPaperPanel::Place(const RECT& area) {
    // The host places its pages again whenever one is shown; at the same
    // place nothing would move.
    if (m_laidOut && ::EqualRect(&area, &m_area))
        return;
    m_area = area;
    if (m_window)
        ::MoveWindow(m_window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    Relayout();
}

void CPaperPanel::Relayout() {
    const int width = m_area.right - m_area.left;
    if (!m_window || width <= 0)
        return;
    m_laidOut = true;
    int y = kPanelLineGap;
    for (const Line& line : m_lines) {
        if (!line.shown)
            continue;
        const int room = width - line.indent - 4;
        int fixed = 0, shared = 0;
        for (int w : line.widths)
            w ? fixed += w : ++shared;
        const int share = shared ? std::max(0, (room - fixed) / shared) : 0;
        int x = line.indent;
        for (std::size_t i = 0; i < line.windows.size(); ++i) {
            const int w = line.widths[i] ? line.widths[i] : share;
            // A drop-down list's height is that of its open list.
            wchar_t className[16] = {};
            ::GetClassNameW(line.windows[i], className, 16);
            const bool combo = ::lstrcmpiW(className, L"ComboBox") == 0;
            ::MoveWindow(line.windows[i], x, y, w - 2, combo ? line.height * 8 : line.height, TRUE);
            x += w;
        }
        y += line.height + kPanelLineGap;
    }
}

void CPaperPanel::FillList(HWND list, const std::vector<std::u16string>& texts, bool combo) {
    ::SendMessageW(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (const std::u16string& text : texts) {
        const std::wstring wide = AsWideText(text);
        ::SendMessageW(list, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
}

void CPaperPanel::SelectText(HWND list, const std::u16string& text, bool combo) {
    const std::wstring wide = AsWideText(text);
    const LRESULT count = ::SendMessageW(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    LRESULT found = count > 0 ? 0 : -1;
    for (LRESULT i = 0; i < count; ++i)
        if (SelectedTextAt(list, i, combo) == wide) {
            found = i;
            break;
        }
    ::SendMessageW(list, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

std::u16string CPaperPanel::SelectedText(HWND list, bool combo) {
    const LRESULT index = ::SendMessageW(list, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    if (index < 0)
        return {};
    const std::wstring text = SelectedTextAt(list, index, combo);
    return std::u16string(text.begin(), text.end());
}

std::wstring CPaperPanel::SelectedTextAt(HWND list, LRESULT index, bool combo) {
    const LRESULT length = ::SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

LRESULT CALLBACK CPaperPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CPaperPanel*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) {
        switch (message) {
        case WM_COMMAND:
            if (!lParam || self->m_filling)
                return 0;
            if (HIWORD(wParam) == BN_CLICKED) {
                self->OnButton(reinterpret_cast<HWND>(lParam));
                return 0;
            }
            self->OnControl(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_DRAWITEM:
            if (self->m_previewId && static_cast<int>(wParam) == self->m_previewId) {
                self->DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_TIMER:
            self->OnTimer(wParam);
            return 0;
        case WM_DESTROY:
            // Gone with the screen: the controls are still there to read.
            self->SaveChoice();
            self->m_window = nullptr;
            break;
        default: break;
        }
    }
    if (message == WM_CTLCOLORSTATIC && !(::GetWindowLongW(reinterpret_cast<HWND>(lParam), GWL_STYLE) & ES_READONLY)) {
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
