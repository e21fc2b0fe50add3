#include "print/ListPrintPanel.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "print/ListPrintBookSource.h"
#include "print/ListPrintJob.h"
#include "print/PrintProfiles.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterSetupDlg.h"
#include "print/core/ListPrintSimpleLists.h"
#include "print/core/ListPrintTexts.h"
#include "services/commands/CommandHost.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenManager.h"
#include "services/settings/UserSettings.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "uilib/dialog/DialogItemText.h"

namespace {

constexpr std::uint32_t kUserStopped = 0x01040A32;
constexpr std::uint32_t kOutOfMemory = 0x0101000A, kInitFailed = 0x0F802581;
constexpr wchar_t kDefaultFont[] = L"ＭＳ ゴシック";

// The size field's presets in points, 3 to 500.
std::vector<double> SizePresets()
{
    std::vector<double> sizes{3, 5, 7, 8, 9, 10, 10.5, 11};
    for (int s = 12; s <= 20; ++s) sizes.push_back(s);
    for (int s = 22; s <= 50; s += 2) sizes.push_back(s);
    for (int s = 55; s <= 100; s += 5) sizes.push_back(s);
    for (int s = 110; s <= 250; s += 10) sizes.push_back(s);
    for (int s = 300; s <= 500; s += 50) sizes.push_back(s);
    return sizes;
}

std::wstring SizeText(double points)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%g", std::round(points * 100) / 100);
    return text;
}

// The four lists live as 8-bit names under "LISTPRINTSIMPLE".
std::string StoredName(const std::u16string& name) { return WideToCp932(WideOf(name)); }

CUserSettings* UserSettings()
{
    const IPaneHost* host = GetPaneHost();
    return host ? host->GetUserSettings() : nullptr;
}

// The named list, stored first from its seed when the user has none.
bool ReadSimpleList(const std::u16string& name, const std::vector<std::int16_t>& columns,
                    std::vector<ListPrintBlobEntry>& entries)
{
    CUserSettings* settings = UserSettings();
    if (!settings)
        return false;
    std::uint8_t blob[kListPrintBlobSize] = {};
    const std::string stored = StoredName(name);
    if (settings->GetListPrintSimple(stored.c_str(), blob, sizeof blob) == static_cast<int>(sizeof blob)) {
        entries = DecodeListPrintBlob(blob);
        return true;
    }
    entries = SimpleListSeed(name, columns, &CListPrintBookSource::LookUpColumn);
    if (entries.empty() || !EncodeListPrintBlob(entries, blob))
        return false;
    settings->SetListPrintSimple(stored.c_str(), blob, sizeof blob);
    return true;
}

int CALLBACK AddFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM combo)
{
    const HWND box = reinterpret_cast<HWND>(combo);
    // Vertical faces and duplicates of a face in other character sets stay out.
    if (font->lfFaceName[0] != L'@' &&
        ::SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(font->lfFaceName)) ==
            CB_ERR)
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    return 1;
}

}  // namespace

CListPrintPanel::CListPrintPanel() : CW2Dialog(kTemplateId)
{
    // The panel sets its labels, checks and radios through their windows.
    m_wDialogOptions |= kDialogNoWindowless;
}

CListPrintPanel::~CListPrintPanel()
{
    if (m_ready)
        SaveProfile();
}

BOOL CListPrintPanel::OnInitDialog()
{
    CW2Dialog::OnInitDialog();
    try {
        m_ready = Initialise();
    } catch (const std::bad_alloc&) {
        m_pendingError = kOutOfMemory;
    } catch (...) {
        m_pendingError = kInitFailed;
    }
    return TRUE;
}

bool CListPrintPanel::Initialise()
{
    const CListPrintPanelProfile profile;
    m_registrationName = kSimpleListNames[0];
    m_settings.lineSpacing = profile.lineSpacing;
    m_settings.keepHeaderUnwrapped = profile.keepHeaderUnwrapped;
    m_sizeUnit = profile.sizeUnit;
    if (!CListPrintBookSource::ReadBookColumns(m_columns)) {
        m_pendingError = ADL_GetLastError();
        return false;
    }
    if (!LoadList(m_registrationName)) {
        m_pendingError = kInitFailed;
        return false;
    }
    m_settings.SetStripes(profile.stripes != 0);
    ::CheckDlgButton(m_hWnd, kStripes, profile.stripes ? BST_CHECKED : BST_UNCHECKED);
    SetShrink(profile.shrinkToWidth != 0);

    FillFonts();
    SelectFont(profile.fontName.empty() ? kDefaultFont : profile.fontName);

    m_settings.fontSize = profile.fontTenths * 0.1;
    FillSizes();
    if (!ReadPrinter(true)) {
        m_pendingError = printer_info::kPrinterFailed;
        return false;
    }
    ShowCounts();
    m_settings.copies = std::clamp(m_settings.copies, 1, static_cast<int>(m_settings.maxCopies));
    ::SetDlgItemInt(m_hWnd, kCopies, static_cast<UINT>(m_settings.copies), FALSE);
    const std::wstring limit = L"(1～" + std::to_wstring(m_settings.maxCopies) + L")";
    ::SetDlgItemTextW(m_hWnd, kCopiesLabel, limit.c_str());
    UpdateRange();
    UpdateListControls();
    return true;
}

bool CListPrintPanel::ReadPrinter(bool recountSize)
{
    CPrinterInfoCache& printer = ProgramPrinterCache();
    if (recountSize) {
        int count = 0;
        const std::uint32_t code = printer.GetCharsPerLine(PointsToTenths(m_settings.fontSize), &count);
        if (code == list_print::kTooLarge)
            count = 0;
        else if (code)
            return false;
        m_settings.fitChars = static_cast<std::int16_t>(count);
    }
    std::int16_t copies = 0;
    m_settings.maxCopies = ListPrintMaxCopies(printer.GetMaxCopies(&copies) == 0 ? copies : 0);
    const std::wstring name = CurrentPrinterName();
    ::SetDlgItemTextW(m_hWnd, kPrinterName, name.c_str());
    return true;
}

bool CListPrintPanel::LoadList(const std::u16string& name)
{
    std::vector<ListPrintBlobEntry> entries;
    if (!ReadSimpleList(name, m_columns, entries))
        return false;
    LoadListPrintItems(std::move(entries), m_columns, &CListPrintBookSource::LookUpColumn, false, m_printed,
                       m_notPrinted);
    return true;
}

void CListPrintPanel::FillFonts()
{
    const HWND box = ::GetDlgItem(m_hWnd, kFont);
    ::SendMessageW(box, CB_RESETCONTENT, 0, 0);
    HDC dc = nullptr;
    const bool printerDc = ProgramPrinterCache().CreatePrinterDC(&dc, 0, true) == 0 && dc;
    if (!printerDc)
        dc = GetDC(nullptr);
    LOGFONTW filter{};
    filter.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &filter, AddFont, reinterpret_cast<LPARAM>(box), 0);
    if (printerDc)
        DeleteDC(dc);
    else
        ReleaseDC(nullptr, dc);
}

void CListPrintPanel::SelectFont(const std::wstring& wanted)
{
    const HWND font = ::GetDlgItem(m_hWnd, kFont);
    LRESULT at = ::SendMessageW(font, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
    if (at == CB_ERR)
        at = ::SendMessageW(font, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kDefaultFont));
    ::SendMessageW(font, CB_SETCURSEL, at == CB_ERR ? 0 : at, 0);
    m_settings.fontName = U16Of(DialogItemText(m_hWnd, kFont));
}

void CListPrintPanel::FillSizes()
{
    const HWND box = ::GetDlgItem(m_hWnd, kSize);
    for (double size : SizePresets())
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SizeText(size).c_str()));
    ::SetDlgItemTextW(m_hWnd, kSize, SizeText(m_settings.fontSize).c_str());
}

void CListPrintPanel::ShowCounts()
{
    m_settings.displayedCount = std::max(0, ADL_GetRecordCount(-3, -3, -1));
    m_allCount = std::max(0, ADL_GetRecordCount(-2, -2, 0));
    m_settings.selectedCount = std::max(0, ADL_CntSelRecord());
    const std::wstring counts =
        L"(" + std::to_wstring(m_settings.displayedCount) + L"/" + std::to_wstring(m_allCount) + L"件)";
    ::SetDlgItemTextW(m_hWnd, kCounts, counts.c_str());
    m_settings.rangeFrom = 1;
    m_settings.rangeTo = m_settings.displayedCount;
    m_showing = true;
    ::SetDlgItemInt(m_hWnd, kRangeFrom, 1, FALSE);
    ::SetDlgItemInt(m_hWnd, kRangeTo, static_cast<UINT>(m_settings.displayedCount), FALSE);
    m_showing = false;
    const bool selected = m_settings.selectedCount > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kSelected), selected);
    ::SetDlgItemTextW(m_hWnd, kSelectedCount,
                    selected ? (L"(" + std::to_wstring(m_settings.selectedCount) + L"件)").c_str() : L"");
    ::CheckRadioButton(m_hWnd, kAllShown, kSelected, selected ? kSelected : kAllShown);
}

void CListPrintPanel::UpdateRange()
{
    const int mode = ::IsDlgButtonChecked(m_hWnd, kRangeRadio) ? 2 : ::IsDlgButtonChecked(m_hWnd, kSelected) ? 3 : 1;
    UpdateListPrintRange(m_settings, mode);
    for (int id : std::initializer_list<int>{kRangeFrom, kRangeTo, 13087, 13088})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), mode == 2);
}

void CListPrintPanel::UpdateListControls()
{
    const bool user = IsUserListName(m_registrationName);
    for (int id : std::initializer_list<int>{kPrintedList, kNotPrintedList, 7195, 7194, kMoveTop, kMoveUp, kMoveDown, kMoveIn, kMoveOut}) {
        ::ShowWindow(::GetDlgItem(m_hWnd, id), user ? SW_SHOWNA : SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_hWnd, id), user);
    }
    if (user) {
        ShowLists(0, 0);
        UpdateArrows();
    }
    const std::wstring title = L"一覧印刷 - " + WideOf(m_registrationName);
    ::SetDlgItemTextW(m_hWnd, 7000, title.c_str());
}

void CListPrintPanel::ShowLists(int printedSelection, int notPrintedSelection)
{
    auto fill = [&](int id, const CListPrintItemArray& items, int selection) {
        const HWND box = ::GetDlgItem(m_hWnd, id);
        ::SendMessageW(box, WM_SETREDRAW, FALSE, 0);
        ::SendMessageW(box, LB_RESETCONTENT, 0, 0);
        for (const CListPrintItem& item : items)
            ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(item.name).c_str()));
        ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
        ::SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(selection, 0, static_cast<int>(items.size()))), 0);
        ::SendMessageW(box, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(box, nullptr, TRUE);
    };
    fill(kPrintedList, m_printed, printedSelection);
    fill(kNotPrintedList, m_notPrinted, notPrintedSelection);
}

void CListPrintPanel::UpdateArrows()
{
    // Lines are counted from 1; the last line is the empty one.
    const int n = static_cast<int>(m_printed.size()) + 1;
    const int a = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kPrintedList, LB_GETCURSEL, 0, 0)) + 1;
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveTop), a != 1 && a != n);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveUp), a != 1 && a != n);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveDown), a < n - 1);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveOut), a != n && n > 2);
    const int m = static_cast<int>(m_notPrinted.size()) + 1;
    const int b = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kNotPrintedList, LB_GETCURSEL, 0, 0)) + 1;
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveIn), b != m);
}

void CListPrintPanel::MoveItem(int command)
{
    const int a = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kPrintedList, LB_GETCURSEL, 0, 0));
    const int b = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kNotPrintedList, LB_GETCURSEL, 0, 0));
    const int printedCount = static_cast<int>(m_printed.size());
    int newA = a, newB = b;
    switch (command) {
    case kMoveTop:
        if (a <= 0 || a >= printedCount)
            return UpdateArrows();
        std::rotate(m_printed.begin(), m_printed.begin() + a, m_printed.begin() + a + 1);
        newA = 0;
        break;
    case kMoveUp:
    case kMoveDown: {
        const int other = command == kMoveUp ? a - 1 : a + 1;
        if (a < 0 || a >= printedCount || other < 0 || other >= printedCount)
            return UpdateArrows();
        std::swap(m_printed[static_cast<size_t>(a)], m_printed[static_cast<size_t>(other)]);
        newA = other;
        break;
    }
    case kMoveOut:
        if (a < 0 || a >= printedCount)
            return;
        if (printedCount == 1) {
            ShowErrorCode(kNoPrintedItem);
            return;
        }
        newB = MoveListPrintItemAcross(m_printed, a, m_notPrinted, b);
        break;
    case kMoveIn:
        if (b < 0 || b >= static_cast<int>(m_notPrinted.size()))
            return;
        newA = MoveListPrintItemAcross(m_notPrinted, b, m_printed, a);
        break;
    default:
        return;
    }
    ShowLists(newA, newB);
    UpdateArrows();
    StoreUserList();
    Refresh(kChangeEvent);
}

void CListPrintPanel::SelectList(const std::u16string& name)
{
    if (!m_ready || name == m_registrationName)
        return;
    if (!LoadList(name))
        return;
    m_registrationName = name;
    UpdateListControls();
    Refresh(kChangeEvent);
}

void CListPrintPanel::TakeSize()
{
    const std::wstring text = DialogItemText(m_hWnd, kSize);
    const double points = std::wcstod(text.c_str(), nullptr);
    if (points < 3 || points > 500) {
        ::SetDlgItemTextW(m_hWnd, kSize, SizeText(m_settings.fontSize).c_str());
        return;
    }
    if (points == m_settings.fontSize)
        return;
    m_settings.fontSize = points;
    const std::uint32_t message = RecountFitChars(m_settings, [](int tenths, int& count) {
        return ProgramPrinterCache().GetCharsPerLine(tenths, &count);
    });
    if (message)
        ShowErrorCode(message);
    Refresh(kChangeEvent);
}

void CListPrintPanel::SetShrink(bool on)
{
    m_settings.shrinkToWidth = on ? 1 : 0;
    ::CheckDlgButton(m_hWnd, kShrink, on ? BST_CHECKED : BST_UNCHECKED);
    // Shrinking decides the size itself; the chosen one is kept for later.
    for (int id : std::initializer_list<int>{kSize, 13041, 13039, 13040, 13102, 13103, 13104, 13105})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), !on);
}

bool CListPrintPanel::Refresh(int event)
{
    if (const std::uint32_t code = PruneAndCheckItems(m_printed, m_settings)) {
        ShowErrorCode(code);
        return false;
    }
    m_settings.filtered = ADL_GetAbstractStatus(1, 1, 1);
    if (CScreenManager* screens = GetScreenManager())
        screens->NotifyAll(nullptr, event, 0);
    return true;
}

BOOL CListPrintPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case kPrint:
        if (code == BN_CLICKED)
            Print();
        return TRUE;
    case kClose:
        if (code == BN_CLICKED)
            if (ICommandHost* host = GetCommandHost())
                host->PostCommand(ID_一覧印刷モードの終了);
        return TRUE;
    case kPageSetup:
        if (code == BN_CLICKED) {
            const std::uint32_t result = ProgramPrinterCache().PageSetup(::GetAncestor(m_hWnd, GA_ROOT));
            if (result == printer_info::kCancelled)
                return TRUE;
            if (result) {
                ShowErrorCode(result);
                return TRUE;
            }
            if (const std::uint32_t message = RecountFitChars(m_settings, [](int tenths, int& count) {
                    return ProgramPrinterCache().GetCharsPerLine(tenths, &count);
                }))
                ShowErrorCode(message);
            Refresh(kPrinterEvent);
        }
        return TRUE;
    case kPrinterSetup:
        if (code == BN_CLICKED && RunPrinterSetup(::GetAncestor(m_hWnd, GA_ROOT), true)) {
            const std::wstring before = DialogItemText(m_hWnd, kPrinterName);
            if (!ReadPrinter(false)) {
                ShowErrorCode(printer_info::kPrinterFailed);
                return TRUE;
            }
            if (DialogItemText(m_hWnd, kPrinterName) != before) {
                FillFonts();
                SelectFont(WideOf(m_settings.fontName));
            }
            RecountFitChars(m_settings, [](int tenths, int& count) {
                return ProgramPrinterCache().GetCharsPerLine(tenths, &count);
            });
            Refresh(kPrinterEvent);
        }
        return TRUE;
    case kAllShown:
    case kRangeRadio:
    case kSelected:
        if (code == BN_CLICKED) {
            UpdateRange();
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kCopies:
        if (code == EN_CHANGE && !m_showing) {
            BOOL ok = FALSE;
            const int copies = static_cast<int>(::GetDlgItemInt(m_hWnd, kCopies, &ok, FALSE));
            if (ok && copies >= 1 && copies <= m_settings.maxCopies)
                m_settings.copies = copies;
        }
        return TRUE;
    case kRangeFrom:
    case kRangeTo:
        if (code == EN_KILLFOCUS && !m_showing) {
            BOOL ok = FALSE;
            const int value = std::clamp(static_cast<int>(::GetDlgItemInt(m_hWnd, id, &ok, FALSE)), 1,
                                         std::max(1, m_settings.displayedCount));
            (id == kRangeFrom ? m_settings.rangeFrom : m_settings.rangeTo) = value;
            UpdateRange();
            // "To" below "from" was moved up: the edits show what holds.
            m_showing = true;
            ::SetDlgItemInt(m_hWnd, kRangeFrom, static_cast<UINT>(m_settings.rangeFrom), FALSE);
            ::SetDlgItemInt(m_hWnd, kRangeTo, static_cast<UINT>(m_settings.rangeTo), FALSE);
            m_showing = false;
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kFont:
        if (code == CBN_SELCHANGE) {
            m_settings.fontName = U16Of(DialogItemText(m_hWnd, kFont));
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kSize:
        if (code == CBN_SELCHANGE) {
            const LRESULT at = ::SendDlgItemMessageW(m_hWnd, kSize, CB_GETCURSEL, 0, 0);
            wchar_t text[32] = {};
            if (at != CB_ERR && ::SendDlgItemMessageW(m_hWnd, kSize, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) < 32) {
                ::SendDlgItemMessageW(m_hWnd, kSize, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
                ::SetDlgItemTextW(m_hWnd, kSize, text);
            }
            TakeSize();
        } else if (code == CBN_KILLFOCUS) {
            TakeSize();
        }
        return TRUE;
    case kShrink:
        if (code == BN_CLICKED && (::IsDlgButtonChecked(m_hWnd, kShrink) == BST_CHECKED) != (m_settings.shrinkToWidth != 0)) {
            SetShrink(::IsDlgButtonChecked(m_hWnd, kShrink) == BST_CHECKED);
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kStripes:
        if (code == BN_CLICKED && (::IsDlgButtonChecked(m_hWnd, kStripes) == BST_CHECKED) != (m_settings.stripes != 0)) {
            m_settings.SetStripes(::IsDlgButtonChecked(m_hWnd, kStripes) == BST_CHECKED);
            Refresh(kChangeEvent);
        }
        return TRUE;
    case kPrintedList:
    case kNotPrintedList:
        if (code == LBN_SELCHANGE)
            UpdateArrows();
        return TRUE;
    case kMoveTop:
    case kMoveUp:
    case kMoveDown:
    case kMoveOut:
    case kMoveIn:
        if (code == BN_CLICKED)
            MoveItem(id);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        // Enter and Escape in a field do not end a panel.
        return TRUE;
    default:
        return CW2Dialog::OnCommand(wParam, lParam);
    }
}

void CListPrintPanel::Print()
{
    UpdateRange();
    if (!Refresh(kChangeEvent))
        return;
    m_settings.filtered = ADL_GetAbstractStatus(1, 1, 1);
    const HWND button = ::GetDlgItem(m_hWnd, kPrint);
    ::EnableWindow(button, FALSE);
    ::UpdateWindow(::GetAncestor(m_hWnd, GA_ROOT));

    CListPrintBookSource source(m_printed, m_settings);
    CListPrintJob job;
    FillBookListPrintJob(m_settings, m_printed, source, job);
    job.owner = ::GetAncestor(m_hWnd, GA_ROOT);
    const std::uint32_t result = job.Print();
    if (result && result != kUserStopped)
        ShowErrorCode(result);

    ::EnableWindow(button, TRUE);
    SaveProfile();
    StoreUserList();
}

void CListPrintPanel::SaveProfile() const
{
    CListPrintPanelProfile profile;
    profile.shrinkToWidth = static_cast<std::int16_t>(m_settings.shrinkToWidth);
    profile.sizeUnit = m_sizeUnit;
    profile.style = 0;
    profile.fontTenths = PointsToTenths(m_settings.fontSize);
    profile.fontName = WideOf(m_settings.fontName);
    profile.keepHeaderUnwrapped = m_settings.keepHeaderUnwrapped;
    profile.registrationName = WideOf(m_registrationName);
    profile.stripes = static_cast<std::int16_t>(m_settings.stripes);
    profile.Save();
}

void CListPrintPanel::StoreUserList() const
{
    if (!IsUserListName(m_registrationName) || (m_printed.empty() && m_notPrinted.empty()))
        return;
    std::uint8_t blob[kListPrintBlobSize] = {};
    CUserSettings* settings = UserSettings();
    if (settings && EncodeListPrintBlob(ListPrintBlobOf(m_printed, m_notPrinted), blob))
        settings->SetListPrintSimple(StoredName(kUserListName).c_str(), blob, sizeof blob);
}
