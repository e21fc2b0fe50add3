#include "card/FrameArrangeDialog.h"

#include <algorithm>

#include <commctrl.h>

#include "card/AreaSelection.h"
#include "card/FrameEditing.h"
#include "card/PcxErrorReport.h"
#include "commands/CommandIds.h"
#include "controls/dialog/DialogControls.h"
#include "services/commands/HelpTopic.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kHelpId = TemplateHelpTopic(CFrameArrangeDialog::kTemplateId);

struct ButtonAction {
    int id;
    int operation;  // the edge, the size kind or the bitmap's place
    WORD bitmap;
    const wchar_t* name;  // the button's tip
};
constexpr ButtonAction kAlignButtons[] = {
    {CFrameArrangeDialog::kLeft, 5, 3054, L"左端"},  {CFrameArrangeDialog::kCentre, 2, 3055, L"左右中央"},
    {CFrameArrangeDialog::kRight, 6, 3053, L"右端"}, {CFrameArrangeDialog::kTop, 3, 3052, L"上端"},
    {CFrameArrangeDialog::kMiddle, 1, 3051, L"上下中央"}, {CFrameArrangeDialog::kBottom, 4, 3056, L"下端"}};
constexpr ButtonAction kSizeButtons[] = {{CFrameArrangeDialog::kWidth, 2, 3048, L"幅"},
                                         {CFrameArrangeDialog::kHeight, 1, 3049, L"高さ"},
                                         {CFrameArrangeDialog::kBoth, 0, 3050, L"幅・高さ"}};
constexpr ButtonAction kOrderButtons[] = {
    {CFrameArrangeDialog::kToTop, ID_枠最上へ, 3057, L"最も上へ"},
    {CFrameArrangeDialog::kToBottom, ID_枠最下へ, 3058, L"最も下へ"},
    {CFrameArrangeDialog::kUpOne, ID_枠を1つ前面へ, 3060, L"一つ上へ"},
    {CFrameArrangeDialog::kDownOne, ID_枠を1つ背面へ, 3062, L"一つ下へ"},
    {CFrameArrangeDialog::kAboveBackground, ID_枠を背景の前へ, 3059, L"背景の上へ"},
    {CFrameArrangeDialog::kBelowBackground, ID_枠を背景の背面へ, 3061, L"背景の下へ"}};
constexpr int kRadios[3] = {CFrameArrangeDialog::kPaperReference, CFrameArrangeDialog::kPrintableReference,
                            CFrameArrangeDialog::kFrameReference};
// The group boxes and labels that go with the buttons; サイズ合わせ with the size ones.
constexpr int kSizeLabel = 11159;
constexpr int kLabels[] = {11181, 11184, 11157, 11160, 11161, 11162};

template <std::size_t N>
const ButtonAction* Find(const ButtonAction (&actions)[N], int id) {
    for (const ButtonAction& action : actions)
        if (action.id == id)
            return &action;
    return nullptr;
}

}  // namespace

CFrameArrangeProfile::CFrameArrangeProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CFrameArrangeProfile::ExchangeItem(int item, int kind, int mode) {
    std::int32_t* fields[5] = {&reference, &top, &bottom, &left, &right};
    if (item >= 1 && item <= 5)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

FrameArrangeState FrameArrangeStateOf(PCXDOC document) {
    FrameArrangeState state;
    if (!document)
        return state;
    const int selected = CountSelectedAreas(document);
    state.anySelected = selected > 0;
    state.lastFrameReference = selected > 1;
    state.sizeMatching = state.anySelected;
    const int current = PCX_GetFIDOfCurrentSelectFrame(document);
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (const PcxAreaRecord* r = PCX_GetAreaData(document, i);
            r && r->frameId == current && (IsStampArea(*r) || IsCustomerBarcodeArea(*r)))
            state.sizeMatching = false;
    return state;
}

CFrameArrangeDialog::CFrameArrangeDialog(DocumentSource document, CommandRunner command)
    : m_document(std::move(document)), m_command(std::move(command)) {}

CFrameArrangeDialog::~CFrameArrangeDialog() { Close(); }

void CFrameArrangeDialog::Close() {
    if (IsOpen())
        ::DestroyWindow(m_window);
    m_window = nullptr;
}

int CFrameArrangeDialog::ReferenceOfRadio(int index) {
    switch (index) {
    case 0: return kBasisPaper;
    case 1: return kBasisPrintable;
    case 2: return kBasisLastFrame;
    default: return -1;
    }
}

UINT CFrameArrangeDialog::ZOrderCommand(int button) {
    const ButtonAction* action = Find(kOrderButtons, button);
    return action ? static_cast<UINT>(action->operation) : 0;
}

HWND CFrameArrangeDialog::Create(HWND owner) {
    // A plain template naming the picture button's class.
    InstallDialogControls();
    RegisterLibraryClassByName(L"QNBitmapButton10", ::GetModuleHandleW(nullptr));
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), owner, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

int CFrameArrangeDialog::CheckedRadio() const {
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(m_window, kRadios[i]) == BST_CHECKED)
            return i;
    return -1;
}

void CFrameArrangeDialog::OnInit() {
    m_keys = std::make_unique<CModelessDialogKeys>(m_window);
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    HWND tips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    const auto picture = [this, tips](const ButtonAction& action) {
        ::SendDlgItemMessageW(m_window, action.id, BM_SETIMAGE, 0, MAKELPARAM(action.bitmap, 0));
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_window;
        tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(m_window, action.id));
        tool.lpszText = const_cast<wchar_t*>(action.name);
        if (tips)
            ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    for (const ButtonAction& action : kAlignButtons)
        picture(action);
    for (const ButtonAction& action : kSizeButtons)
        picture(action);
    for (const ButtonAction& action : kOrderButtons)
        picture(action);
    const int stored = m_profile.reference >= 0 && m_profile.reference < 3 ? m_profile.reference : 0;
    ::CheckRadioButton(m_window, kRadios[0], kRadios[2], kRadios[stored]);
    ::SetWindowContextHelpId(m_window, kHelpId);
    // A stored place is kept while the whole window stays on the screen.
    RECT rc{};
    ::GetWindowRect(m_window, &rc);
    const RECT wanted{m_profile.left, m_profile.top, m_profile.left + (rc.right - rc.left),
                      m_profile.top + (rc.bottom - rc.top)};
    RECT screen{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    if (m_profile.left != m_profile.right && m_profile.top != m_profile.bottom && wanted.left >= screen.left &&
        wanted.top >= screen.top && wanted.right <= screen.right && wanted.bottom <= screen.bottom) {
        ::SetWindowPos(m_window, nullptr, wanted.left, wanted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (HWND owner = ::GetWindow(m_window, GW_OWNER)) {
        // First opening: at the owner's right, clear of the card in its middle.
        RECT frame{};
        ::GetWindowRect(owner, &frame);
        const LONG width = rc.right - rc.left, height = rc.bottom - rc.top;
        const LONG x = std::max(screen.left, std::min(frame.right - width - 24, screen.right - width));
        const LONG y = std::max(screen.top, std::min(frame.top + 120, screen.bottom - height));
        ::SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    OnSelectionChanged();
}

void CFrameArrangeDialog::OnSelectionChanged() {
    if (!IsOpen())
        return;
    const FrameArrangeState state = FrameArrangeStateOf(m_document ? m_document() : nullptr);
    const auto enable = [this](int id, bool on) { ::EnableWindow(::GetDlgItem(m_window, id), on ? TRUE : FALSE); };
    for (const ButtonAction& action : kAlignButtons)
        enable(action.id, state.anySelected);
    for (const ButtonAction& action : kOrderButtons)
        enable(action.id, state.anySelected);
    for (int id : kLabels)
        enable(id, state.anySelected);
    for (const ButtonAction& action : kSizeButtons)
        enable(action.id, state.anySelected && state.sizeMatching);
    enable(kSizeLabel, state.anySelected && state.sizeMatching);
    enable(kPaperReference, state.anySelected);
    enable(kPrintableReference, state.anySelected);
    enable(kFrameReference, state.anySelected && state.lastFrameReference);
    if (!state.lastFrameReference && CheckedRadio() == 2)
        ::CheckRadioButton(m_window, kRadios[0], kRadios[2], kRadios[0]);
}

void CFrameArrangeDialog::OnButton(int id) {
    if (const UINT command = ZOrderCommand(id)) {
        if (m_command)
            m_command(command);
        return;
    }
    const ButtonAction* align = Find(kAlignButtons, id);
    const ButtonAction* size = Find(kSizeButtons, id);
    if (!align && !size)
        return;
    const int reference = ReferenceOfRadio(CheckedRadio());
    if (reference < 0) {
        ShowErrorCode(kNoReference);
        return;
    }
    PCXDOC document = m_document ? m_document() : nullptr;
    if (!document)
        return;
    ReportPcxError(align ? AlignSelectedFrames(document, align->operation, reference)
                 : MatchSelectedFrameSizes(document, size->operation, reference));
}

void CFrameArrangeDialog::OnDestroy() {
    RECT rc{};
    if (::GetWindowRect(m_window, &rc)) {
        m_profile.top = rc.top;
        m_profile.bottom = rc.bottom;
        m_profile.left = rc.left;
        m_profile.right = rc.right;
    }
    const int radio = CheckedRadio();
    m_profile.reference = radio < 0 ? 0 : radio;
    m_profile.Save();
}

INT_PTR CALLBACK CFrameArrangeDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CFrameArrangeDialog*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_window = window;
        dialog->OnInit();
        return TRUE;
    }
    auto* dialog = reinterpret_cast<CFrameArrangeDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            ::DestroyWindow(window);
            return TRUE;
        }
        if (LOWORD(wParam) == IDHELP) {
            ShowScreenHelp(window, kHelpId);
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED)
            dialog->OnButton(LOWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        ::DestroyWindow(window);
        return TRUE;
    case WM_DESTROY:
        dialog->m_keys.reset();
        dialog->OnDestroy();
        dialog->m_window = nullptr;
        return FALSE;
    default: return FALSE;
    }
}
