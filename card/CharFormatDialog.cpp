#include "card/CharFormatDialog.h"

#include <algorithm>
#include <string_view>

#include "card/CharFormatCommands.h"
#include "card/CharFormatValues.h"
#include "controls/color/ColorControls.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "card/LongDialogProfile.h"
#include "card/format/FormatPage.h"
#include "misc/win/WideText.h"
#include "uilib/text/QxFontList.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshDelay = 30;
constexpr std::wstring_view kRatioSuffix = L"％";
constexpr std::wstring_view kAngleSuffix = L"°";
constexpr int kRatioLow = 50, kRatioHigh = 200, kAngleLow = -180, kAngleHigh = 180;

// The steps that only beep while the engine blocks them.
bool IsBlockableStep(int command) { return command >= 20 && command <= 25; }

struct PaletteButton {
    int id;
    int command;
    int value;
};

// The plain buttons: paragraph and step commands with their values.
constexpr PaletteButton kPaletteButtons[] = {
    {CCharFormatDialog::kSizeUp, 20, 0},          {CCharFormatDialog::kSizeDown, 21, 0},
    {CCharFormatDialog::kSpacingWider, 24, 0},    {CCharFormatDialog::kSpacingNarrower, 25, 0},
    {CCharFormatDialog::kLineWider, 18, 0},       {CCharFormatDialog::kLineNarrower, 19, 0},
    {CCharFormatDialog::kTateChuYoko, 22, 0},     {CCharFormatDialog::kTateChuYokoOff, 23, 0},
    {CCharFormatDialog::kAlignLeft, 16, 0},       {CCharFormatDialog::kAlignCentre, 16, 1},
    {CCharFormatDialog::kAlignRight, 16, 2},      {CCharFormatDialog::kAlignJustify, 16, 3},
    {CCharFormatDialog::kBaseBottom, 15, 0},      {CCharFormatDialog::kBaseMiddle, 15, 1},
    {CCharFormatDialog::kBaseTop, 15, 2},         {CCharFormatDialog::kClearDecoration, 17, 0},
    {CCharFormatDialog::kClearParagraph, 26, 0},
};

int ColourCommandOf(int id) {
    return id == CCharFormatDialog::kColor ? 6 : id == CCharFormatDialog::kShadowColor ? 8 : 13;
}

bool IsSpinField(int id) {
    return id == CCharFormatDialog::kRotation || id == CCharFormatDialog::kVerticalRatio ||
           id == CCharFormatDialog::kHorizontalRatio;
}

bool IsTypedField(int id) { return id == CCharFormatDialog::kFont || id == CCharFormatDialog::kSize || IsSpinField(id); }

}  // namespace

CharFormatShown ShownFromAttributes(const PcxCharFormatAttr& attributes) {
    CharFormatShown shown;
    shown.bold = attributes.bold != 0;
    shown.italic = attributes.italic != 0;
    shown.shadow = attributes.shadow != 0;
    shown.size = attributes.size;
    shown.ratioA = attributes.ratioA;
    shown.ratioB = attributes.ratioB;
    shown.underline = attributes.underline;
    shown.fill = attributes.fill;
    shown.rotation = attributes.rotation;
    shown.color = attributes.color;
    shown.shadowColor = attributes.shadowColor;
    shown.fillColor = attributes.fillColor;
    shown.face = qn::misc::ToWide(attributes.fontName.ToText().View());
    shown.faceStandard = attributes.fontIsStandard == 1;
    shown.sizeStandard = attributes.sizeIsStandard == 1;
    return shown;
}

CCharFormatDialog::CCharFormatDialog(CCharFormatCommands& commands, int direction, std::function<PCXDOC()> document,
                                     std::function<bool()> stepsBlocked)
    : CDraftDialog(kTemplateId),
      m_commands(commands),
      m_direction(direction),
      m_document(std::move(document)),
      m_stepsBlocked(std::move(stepsBlocked)),
      m_colours([this](int id, long colour) { TakeColour(id, colour); }, false) {}

CCharFormatDialog::~CCharFormatDialog() {
    if (IsOpen())
        KeepPlace();
    m_commands.SetRefresh(nullptr);
}

HWND CCharFormatDialog::Open(HWND owner) {
    if (IsOpen())
        Close();
    InstallColorControls();
    HWND window = CreateModeless(owner);
    if (!window)
        return nullptr;
    const CLongDialogProfile<5> profile(kProfileId);
    RECT rc{};
    ::GetWindowRect(window, &rc);
    POINT at{profile.item[4], profile.item[2]};  // left, top
    if (profile.item[4] == -1 || profile.item[2] == -1) {
        RECT ownerRect{};
        if (owner)
            ::GetWindowRect(owner, &ownerRect);
        at = {ownerRect.right - (rc.right - rc.left) - 24, ownerRect.top + 80};
    }
    // Kept inside the work area of its monitor.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        at.x = std::max(work.left, std::min(at.x, work.right - (rc.right - rc.left)));
        at.y = std::max(work.top, std::min(at.y, work.bottom - (rc.bottom - rc.top)));
    }
    ::SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    m_commands.SetRefresh([this] { RequestRefresh(); });
    return window;
}

void CCharFormatDialog::Close() {
    if (!IsOpen())
        return;
    KeepPlace();
    m_commands.SetKeepFocus(false);
    m_commands.SetRefresh(nullptr);
    End(IDCANCEL);
}

void CCharFormatDialog::KeepPlace() {
    RECT rc{};
    if (!::GetWindowRect(GetHwnd(), &rc))
        return;
    CLongDialogProfile<5> profile(kProfileId);
    profile.item[2] = rc.top;
    profile.item[3] = rc.bottom;
    profile.item[4] = rc.left;
    profile.item[5] = rc.right;
    profile.Save();
}

void CCharFormatDialog::OnInit() {
    m_updating = true;
    HWND dialog = GetHwnd();
    if (m_direction == 2) {
        // Horizontal text: the alignment buttons name the horizontal sides.
        ::SetDlgItemTextW(dialog, kAlignLeft, L"左");
        ::SetDlgItemTextW(dialog, kAlignRight, L"右");
    }
    m_colours.Listen(dialog);
    // "標準" leads each palette: the frame's own colour.
    for (int id : {kColor, kShadowColor, kFillColor})
        if (CQNDropDownColorSelect* select = ColorSelectOf(dialog, id)) {
            select->SetUnchangeable(true);
            select->SetUnchangeableText(L"標準");
        }
    FillLists();
    RequestRefresh();
    ::KillTimer(dialog, kRefreshTimer);
    ShowRecord();
    m_updating = false;
}

void CCharFormatDialog::FillLists() {
    HWND dialog = GetHwnd();
    HWND underline = ::GetDlgItem(dialog, kUnderline);
    ::SendMessageW(underline, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"標準"));
    for (int style = 1; style <= 15; ++style)
        ::SendMessageW(underline, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>((L"線種" + std::to_wstring(style)).c_str()));
    ::SendMessageW(underline, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"なし"));
    ::SendMessageW(underline, CB_SETCURSEL, 0, 0);

    HWND fill = ::GetDlgItem(dialog, kFill);
    ::SendMessageW(fill, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"標準"));
    for (int pattern = 1; pattern <= 7; ++pattern)
        ::SendMessageW(fill, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"模様" + std::to_wstring(pattern)).c_str()));
    for (int tint = 10; tint <= 100; tint += 10)
        ::SendMessageW(fill, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((std::to_wstring(tint) + L"%").c_str()));
    ::SendMessageW(fill, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"なし"));
    ::SendMessageW(fill, CB_SETCURSEL, 0, 0);

    HWND font = ::GetDlgItem(dialog, kFont);
    ::SendMessageW(font, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"標準"));
    CQxFontList fonts;
    if (fonts.Enumerate(kQxFontsTrueType | kQxFontsNoVertical, 0, 0, 0)) {
        for (int i = 1; i <= fonts.GetCount(); ++i) {
            std::wstring name;
            fonts.GetName(i, name);
            ::SendMessageW(font, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
    }
    ::SendMessageW(font, CB_SETCURSEL, 0, 0);

    for (int id : {kVerticalRatio, kHorizontalRatio}) {
        HWND ratio = ::GetDlgItem(dialog, id);
        ::SendMessageW(ratio, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"標準"));
        for (int percent = kRatioLow; percent <= kRatioHigh; percent += 10)
            ::SendMessageW(ratio, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(percent).c_str()));
        ::SetWindowTextW(ratio, L"標準");
    }
    HWND angle = ::GetDlgItem(dialog, kRotation);
    ::SendMessageW(angle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"標準"));
    for (int degrees = kAngleLow; degrees <= kAngleHigh; degrees += 30)
        ::SendMessageW(angle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(degrees).c_str()));
    ::SetWindowTextW(angle, L"標準");
}

void CCharFormatDialog::FillSizeList() {
    HWND size = ::GetDlgItem(GetHwnd(), kSize);
    if (::SendMessageW(size, CB_GETCOUNT, 0, 0) == 0) {
        ::SendMessageW(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"標準"));
        for (int tenths : charformat::StandardPointTenths())
            ::SendMessageW(size, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(charformat::PointTenthsText(tenths).c_str()));
    }
    // The entry of the size shown, else "標準".
    const std::wstring text = ControlText(kSize);
    LRESULT found = text.empty() ? CB_ERR
                                 : ::SendMessageW(size, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(text.c_str()));
    if (found == CB_ERR)
        found = 0;
    ::SendMessageW(size, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void CCharFormatDialog::RequestRefresh() {
    PCXDOC document = Document();
    PcxCharFormatAttr attributes{};
    if (document && PCX_GetCharacterFormatAttribute(document, &attributes))
        m_shown = ShownFromAttributes(attributes);
    if (IsOpen())
        ::SetTimer(GetHwnd(), kRefreshTimer, kRefreshDelay, nullptr);
}

void CCharFormatDialog::OnTimer(UINT_PTR timer) {
    if (timer != kRefreshTimer)
        return;
    ::KillTimer(GetHwnd(), kRefreshTimer);
    m_updating = true;
    ShowRecord();
    m_updating = false;
}

void CCharFormatDialog::SetComboText(int id, const std::wstring& text) {
    HWND combo = ::GetDlgItem(GetHwnd(), id);
    if (ControlText(id) != text)
        ::SetWindowTextW(combo, text.c_str());
}

std::wstring CCharFormatDialog::ControlText(int id) const {
    HWND control = ::GetDlgItem(GetHwnd(), id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CCharFormatDialog::ShowRecord() {
    HWND dialog = GetHwnd();
    const auto setCheck = [&](int id, bool on) {
        if (Checked(dialog, id) != on)
            Check(dialog, id, on);
    };
    setCheck(kBold, m_shown.bold);
    setCheck(kItalic, m_shown.italic);
    setCheck(kShadow, m_shown.shadow);
    SetComboText(kSize, charformat::SizeDisplayText(m_shown.size, m_shown.sizeStandard));
    const charformat::RatioBinding vertical = charformat::VerticalRatioBinding(m_direction);
    const charformat::RatioBinding horizontal = charformat::HorizontalRatioBinding(m_direction);
    SetComboText(kVerticalRatio,
                 charformat::SpinValueText(vertical.acrossWord ? m_shown.ratioA : m_shown.ratioB, kRatioSuffix));
    SetComboText(kHorizontalRatio,
                 charformat::SpinValueText(horizontal.acrossWord ? m_shown.ratioA : m_shown.ratioB, kRatioSuffix));
    SetComboText(kRotation, charformat::SpinValueText(charformat::ShownRotation(m_shown.rotation), kAngleSuffix));
    ::SendDlgItemMessageW(dialog, kUnderline, CB_SETCURSEL, charformat::UnderlineChoiceOf(m_shown.underline) - 1, 0);
    ::SendDlgItemMessageW(dialog, kFill, CB_SETCURSEL, charformat::FillChoiceOf(m_shown.fill) - 1, 0);
    SetComboText(kFont, m_shown.face + (m_shown.faceStandard ? L"(標準)" : L""));
    for (int id : {kColor, kShadowColor, kFillColor}) {
        const std::uint32_t colour = id == kColor ? m_shown.color : id == kShadowColor ? m_shown.shadowColor : m_shown.fillColor;
        if (CQNDropDownColorSelect* select = ColorSelectOf(dialog, id))
            select->SelectColor(static_cast<long>(colour & 0xFFFFFF));
    }
    m_changed = false;
}

void CCharFormatDialog::TakeColour(int id, long colour) {
    PCXDOC document = Document();
    if (m_updating || !document)
        return;
    const int command = ColourCommandOf(id);
    if (colour < 0)
        m_commands.Cancel(document, command);
    else
        m_commands.SendGrouped(document, command, static_cast<int>(colour));
}

bool CCharFormatDialog::OnOtherMessage(UINT message, WPARAM, LPARAM) {
    if (message == WM_DESTROY)
        m_colours.Release();
    return false;
}

void CCharFormatDialog::ApplySpin(int id, const std::wstring& text) {
    PCXDOC document = Document();
    if (!document)
        return;
    if (id == kRotation) {
        const std::optional<int> angle = charformat::ReadSpinValue(text, kAngleSuffix, kAngleLow, kAngleHigh);
        if (angle)
            m_commands.SendGrouped(document, CCharFormatCommands::kRotation, charformat::SentRotation(*angle));
        else
            m_commands.Cancel(document, CCharFormatCommands::kRotation);
        return;
    }
    const charformat::RatioBinding binding = id == kVerticalRatio ? charformat::VerticalRatioBinding(m_direction)
                                                                   : charformat::HorizontalRatioBinding(m_direction);
    const std::optional<int> ratio = charformat::ReadSpinValue(text, kRatioSuffix, kRatioLow, kRatioHigh);
    if (ratio)
        m_commands.SendGrouped(document, binding.command, *ratio);
    else
        m_commands.Cancel(document, binding.command);
}

void CCharFormatDialog::ApplyControl(int id, bool fromList) {
    PCXDOC document = Document();
    if (!document)
        return;
    HWND control = ::GetDlgItem(GetHwnd(), id);
    // A list choice counts before the edit field shows it.
    std::wstring text = ControlText(id);
    if (fromList) {
        const LRESULT at = ::SendMessageW(control, CB_GETCURSEL, 0, 0);
        if (at != CB_ERR) {
            text.assign(static_cast<std::size_t>(::SendMessageW(control, CB_GETLBTEXTLEN, at, 0)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                ::SendMessageW(control, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()))));
        }
    }
    m_changed = false;
    switch (id) {
    case kFont:
        if (text.empty() || text.find(L"標準") != std::wstring::npos)
            m_commands.Cancel(document, CCharFormatCommands::kFont);
        else
            m_commands.SendFaceGrouped(document, text);
        return;
    case kSize:
        if (const std::optional<double> points = charformat::ReadSizePoints(text))
            m_commands.SendSizeGrouped(document, *points);
        else
            m_commands.Cancel(document, CCharFormatCommands::kSize);
        return;
    case kUnderline:
        if (const std::optional<int> style =
                charformat::UnderlineOfChoice(static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0)) + 1))
            m_commands.SendGrouped(document, CCharFormatCommands::kUnderline, *style);
        else
            m_commands.Cancel(document, CCharFormatCommands::kUnderline);
        return;
    case kFill:
        if (const std::optional<int> fill =
                charformat::FillOfChoice(static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0)) + 1))
            m_commands.SendGrouped(document, CCharFormatCommands::kFillPattern, *fill);
        else
            m_commands.Cancel(document, CCharFormatCommands::kFillPattern);
        return;
    default:
        if (IsSpinField(id))
            ApplySpin(id, text);
        return;
    }
}

bool CCharFormatDialog::OnCommand(int id, int code) {
    PCXDOC document = Document();
    if (id == IDCANCEL) {
        Close();
        return true;
    }
    if (id == IDOK) {
        // Enter: the field with the focus sends what it holds.
        const int focused = ::GetDlgCtrlID(::GetFocus()) ? ::GetDlgCtrlID(::GetFocus())
                                                         : ::GetDlgCtrlID(::GetParent(::GetFocus()));
        if (IsTypedField(focused) || focused == kUnderline || focused == kFill)
            ApplyControl(focused, false);
        return true;
    }
    if (code == BN_CLICKED) {
        if (!document)
            return true;
        if (id == kBold || id == kItalic || id == kShadow) {
            const bool now = id == kBold ? m_shown.bold : id == kItalic ? m_shown.italic : m_shown.shadow;
            const int command = id == kBold ? CCharFormatCommands::kBold
                                : id == kItalic ? CCharFormatCommands::kItalic : CCharFormatCommands::kShadow;
            // The button shows the text, not the click, until the refresh.
            Check(GetHwnd(), id, now);
            m_commands.SendGrouped(document, command, now ? 0 : 1);
            return true;
        }
        for (const PaletteButton& button : kPaletteButtons) {
            if (button.id != id)
                continue;
            if (IsBlockableStep(button.command) && m_stepsBlocked && m_stepsBlocked()) {
                ::MessageBeep(1);
                return true;
            }
            m_commands.SendGrouped(document, button.command, button.value);
            return true;
        }
        return false;
    }
    if (m_updating)
        return IsTypedField(id) || id == kUnderline || id == kFill;
    switch (code) {
    case CBN_DROPDOWN:
        if (id == kSize)
            FillSizeList();
        return true;
    case CBN_SELENDOK:
        if (IsTypedField(id) || id == kUnderline || id == kFill)
            ApplyControl(id, true);
        return true;
    case CBN_EDITCHANGE:
        m_changed = true;
        m_changedId = id;
        return true;
    case CBN_KILLFOCUS:
        // A value typed counts when the field is left with its list closed.
        if (m_changed && m_changedId == id && !::SendDlgItemMessageW(GetHwnd(), id, CB_GETDROPPEDSTATE, 0, 0)) {
            m_commands.SetKeepFocus(true);
            ApplyControl(id, false);
            m_commands.SetKeepFocus(false);
        }
        return true;
    default:
        return false;
    }
}
