/*
 * Holds what the list-print panels share: printer, copies, range of records, record counts and the
 * print button. A derived panel's Initialise calls InitialiseUpperHalf, and m_ready records
 * whether that start succeeded. Later changes are written to m_settings and go through Refresh,
 * which checks the items and tells the screens to redraw. Changes of the Windows settings arrive
 * as a posted message that reads the printer again. While code fills the edits itself, m_showing
 * is set, so that their notifications are not taken for typing.
 */
#include "print/ListPrintPanelBase.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "print/ListPrintBookSource.h"
#include "print/ListPrintJob.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterSetupDlg.h"
#include "print/core/ListPrintTexts.h"
#include "services/commands/CommandHost.h"
#include "services/panes/ScreenManager.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Gives the printer cache's method the plain function form that RecountFitChars takes.
std::uint32_t CharsPerLine(int tenths, int& count) { return ProgramPrinterCache().GetCharsPerLine(tenths, &count); }

UINT g_refreshSimple = 0;
UINT g_refreshTabbed = 0;

}  // namespace

void RegisterListPrintRefreshMessages()
{
    // Windows returns the same number for the same text in every program of the session. The zero
    // check makes a second call harmless.
    if (!g_refreshSimple)
        g_refreshSimple = ::RegisterWindowMessageA("Refresh Def Printer");
    if (!g_refreshTabbed)
        g_refreshTabbed = ::RegisterWindowMessageA("Refresh Default Printer");
}

// Returns 0 until the messages are registered, which is why WindowProc tests for 0 before
// comparing.
UINT ListPrintRefreshMessage(bool tabbed) { return tabbed ? g_refreshTabbed : g_refreshSimple; }

CListPrintPanelBase::CListPrintPanelBase(UINT templateId) : CW2Dialog(templateId)
{
    // The panels set their labels, checks and radios through their windows.
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CListPrintPanelBase::OnInitDialog()
{
    CW2Dialog::OnInitDialog();
    // An exception must not pass through the Windows dialog procedure, so it becomes a code in
    // m_pendingError. m_ready is not assigned when Initialise throws, so a panel that wasn't ready
    // stays that way.
    try {
        m_ready = Initialise();
    } catch (const std::bad_alloc&) {
        m_pendingError = kPanelOutOfMemory;
    } catch (...) {
        m_pendingError = kPanelInitFailed;
    }
    return TRUE;
}

bool CListPrintPanelBase::InitialiseUpperHalf()
{
    // The printer is read first because it sets maxCopies, which the copies are held to below.
    // With a limit of 3, five copies become 3 and the label reads "(1～3)".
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
    return true;
}

bool CListPrintPanelBase::ReadPrinter(bool recountSize)
{
    CPrinterInfoCache& printer = ProgramPrinterCache();
    if (recountSize) {
        int count = 0;
        const std::uint32_t code = printer.GetCharsPerLine(PointsToTenths(m_settings.fontSize), &count);
        // A size too large for the line is not a printer failure: it counts as 0 characters and
        // the panel goes on. Other codes stop the reading before the limit and the name are
        // updated.
        if (code == list_print::kTooLarge)
            count = 0;
        else if (code)
            return false;
        m_settings.fitChars = static_cast<std::int16_t>(count);
    }
    std::int16_t copies = 0;
    // A failed query is passed on as 0, and ListPrintMaxCopies settles the limit from that.
    m_settings.maxCopies = ListPrintMaxCopies(printer.GetMaxCopies(&copies) == 0 ? copies : 0);
    const std::wstring name = CurrentPrinterName();
    ::SetDlgItemTextW(m_hWnd, kPrinterName, name.c_str());
    return true;
}

void CListPrintPanelBase::RecountSize()
{
    if (const std::uint32_t message = RecountFitChars(m_settings, &CharsPerLine))
        ShowErrorCode(message);
    // Runs even after an error message, so the derived panel can follow whatever count the
    // settings now hold.
    FitCharsChanged();
}

void CListPrintPanelBase::ShowCounts()
{
    // The max turns a negative result from the address book into no records.
    m_settings.displayedCount = std::max(0, ADL_GetRecordCount(-3, -3, -1));
    m_allCount = std::max(0, ADL_GetRecordCount(-2, -2, 0));
    m_settings.selectedCount = std::max(0, ADL_CntSelRecord());
    // With 120 of 300 records displayed and 2 selected, this shows "(120/300件)", the selection
    // shows "(2件)", and its radio button is checked. Without a selection that button is disabled
    // and all displayed records are chosen.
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

void CListPrintPanelBase::UpdateRange()
{
    // The radio buttons decide the mode: 1 for all displayed records, 2 for the typed range, 3 for
    // the selected ones. Code that changes the mode therefore has to check the button before it
    // calls this. The range fields can be edited in mode 2 alone.
    const int mode = ::IsDlgButtonChecked(m_hWnd, kRangeRadio) ? 2 : ::IsDlgButtonChecked(m_hWnd, kSelected) ? 3 : 1;
    UpdateListPrintRange(m_settings, mode);
    for (int id : std::initializer_list<int>{kRangeFrom, kRangeTo, 13087, 13088})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), mode == 2);
}

ListPrintCopiesRange CListPrintPanelBase::HandOverCopiesAndRange()
{
    if (!m_ready)
        return {};
    // A typed range is normally taken when its field loses the focus. Reading the edits here
    // includes a number still being typed.
    TakeRangeEdits();
    UpdateRange();
    return {m_settings.copies, m_settings.rangeMode, m_settings.rangeFrom, m_settings.rangeTo};
}

void CListPrintPanelBase::TakeOverCopiesAndRange(const ListPrintCopiesRange& handed)
{
    // A copies value of 0 or less marks a hand-over without usable values, and the panel keeps its
    // own.
    if (!m_ready || handed.copies <= 0)
        return;
    m_settings.copies = std::clamp(handed.copies, 1, static_cast<int>(m_settings.maxCopies));
    // At least 1, so the clamps have valid bounds when no record is displayed. A range of 5 to 80
    // handed to a panel showing 50 records becomes 5 to 50.
    const int last = std::max(1, m_settings.displayedCount);
    m_settings.rangeFrom = std::clamp(handed.rangeFrom, 1, last);
    m_settings.rangeTo = std::clamp(handed.rangeTo, 1, last);
    // A selection the panel does not know leaves all records.
    int mode = handed.rangeMode == 2 || handed.rangeMode == 3 ? handed.rangeMode : 1;
    // Selected records can't be printed when there are none, so the mode falls back to all.
    if (mode == 3 && m_settings.selectedCount <= 0)
        mode = 1;
    m_showing = true;
    ::SetDlgItemInt(m_hWnd, kCopies, static_cast<UINT>(m_settings.copies), FALSE);
    m_showing = false;
    ShowRangeEdits();
    ::CheckRadioButton(m_hWnd, kAllShown, kSelected, mode == 2 ? kRangeRadio : mode == 3 ? kSelected : kAllShown);
    // Works from the radio button just checked and may correct the range, so the edits are written
    // once more afterwards.
    UpdateRange();
    ShowRangeEdits();
    Refresh(kChangeEvent);
}

void CListPrintPanelBase::TakeRangeEdits()
{
    const int last = std::max(1, m_settings.displayedCount);
    for (int id : {kRangeFrom, kRangeTo}) {
        BOOL ok = FALSE;
        const int typed = static_cast<int>(::GetDlgItemInt(m_hWnd, id, &ok, FALSE));
        // An empty or unreadable field keeps its earlier value. With 50 records, 0 becomes 1 and
        // 80 becomes 50.
        if (ok)
            (id == kRangeFrom ? m_settings.rangeFrom : m_settings.rangeTo) = std::clamp(typed, 1, last);
    }
}

void CListPrintPanelBase::ShowRangeEdits()
{
    m_showing = true;
    ::SetDlgItemInt(m_hWnd, kRangeFrom, static_cast<UINT>(m_settings.rangeFrom), FALSE);
    ::SetDlgItemInt(m_hWnd, kRangeTo, static_cast<UINT>(m_settings.rangeTo), FALSE);
    m_showing = false;
}

void CListPrintPanelBase::AskPrinterRefresh()
{
    if (m_hWnd && m_ready)
        ::PostMessageW(m_hWnd, ListPrintRefreshMessage(Tabbed()), 0, 0);
}

bool CListPrintPanelBase::RefreshDefaultPrinter()
{
    // The label still holds the old name here. ReadPrinter overwrites it, so the name has to be
    // taken first to notice a change.
    const std::wstring before = DialogItemText(m_hWnd, kPrinterName);
    std::uint32_t code = ProgramPrinterCache().GetHandles(nullptr, nullptr);
    if (!code && !ReadPrinter(false))
        code = printer_info::kPrinterFailed;
    if (code) {
        ShowErrorCode(code);
        // Without a usable printer the list-print mode is ended. The command is posted, so this
        // handler can return before the panel is closed.
        if (ICommandHost* host = GetCommandHost())
            host->PostCommand(ID_一覧印刷モードの終了);
        return false;
    }
    if (DialogItemText(m_hWnd, kPrinterName) != before) {
        // The faces come first, because a missing one is replaced in the settings; then the
        // characters are counted, and last the screens are told.
        PrinterFacesChanged();
        RecountFitChars(m_settings, &CharsPerLine);
        AnnounceNewPrinter();
    }
    return true;
}

void CListPrintPanelBase::AnnounceNewPrinter()
{
    FitCharsChanged();
    Refresh(kPrinterEvent);
}

LRESULT CListPrintPanelBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The message still goes on to the base class after the refresh has been asked for.
    if (msg == WM_SETTINGCHANGE)
        AskPrinterRefresh();
    else if (msg != 0 && msg == ListPrintRefreshMessage(Tabbed()))
        return RefreshDefaultPrinter() ? TRUE : FALSE;
    return CW2Dialog::WindowProc(msg, wParam, lParam);
}

bool CListPrintPanelBase::Refresh(int event)
{
    // With refreshing switched off this counts as success, so Print carries on.
    if (!m_refreshing)
        return true;
    // Values still waiting in the controls are taken before the check, so that it sees what will
    // be printed. An error is shown here and returned as false, and the screens are not notified.
    TakePendingValues();
    if (const std::uint32_t code = PruneAndCheckItems(m_printed, m_settings)) {
        ShowErrorCode(code);
        return false;
    }
    m_settings.filtered = ADL_GetAbstractStatus(1, 1, 1);
    if (CScreenManager* screens = GetScreenManager())
        screens->NotifyAll(nullptr, event, 0);
    return true;
}

BOOL CListPrintPanelBase::OnCommand(WPARAM wParam, LPARAM lParam)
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
            // Cancelling leaves everything as it was, without a message.
            if (result == printer_info::kCancelled)
                return TRUE;
            if (result) {
                ShowErrorCode(result);
                return TRUE;
            }
            // New margins or paper can change the width of a line, so the characters are counted
            // before the preview redraws.
            RecountSize();
            Refresh(kPrinterEvent);
        }
        return TRUE;
    case kPrinterSetup:
        if (code == BN_CLICKED && RunPrinterSetup(::GetAncestor(m_hWnd, GA_ROOT), true)) {
            // The dialog has already run, but the label shows the earlier printer until
            // ReadPrinter rewrites it.
            const std::wstring before = DialogItemText(m_hWnd, kPrinterName);
            if (!ReadPrinter(false)) {
                ShowErrorCode(printer_info::kPrinterFailed);
                return TRUE;
            }
            if (DialogItemText(m_hWnd, kPrinterName) != before)
                PrinterFacesChanged();
            RecountFitChars(m_settings, &CharsPerLine);
            FitCharsChanged();
            // Sent even when the name is the same, since the paper or other settings of that
            // printer may have changed.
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
            // An empty field or a number outside the limit is ignored and the last valid one stays
            // in force. With a limit of 99, typing 120 after 12 keeps 12.
            if (ok && copies >= 1 && copies <= m_settings.maxCopies)
                m_settings.copies = copies;
        }
        return TRUE;
    case kRangeFrom:
    case kRangeTo:
        // Waits until the field is left. Taking the number at each key would correct it while it
        // is half typed.
        if (code == EN_KILLFOCUS && !m_showing) {
            TakeRangeEdits();
            UpdateRange();
            // "To" below "from" was moved up: the edits show what holds.
            ShowRangeEdits();
            Refresh(kChangeEvent);
        }
        return TRUE;
    case IDOK:
    case IDCANCEL:
        // Enter and Escape in a field do not end a panel.
        return TRUE;
    default:
        return CW2Dialog::OnCommand(wParam, lParam);
    }
}

void CListPrintPanelBase::Print()
{
    UpdateRange();
    // Items that fail the check stop the print before the button is disabled; the message has been
    // shown by then.
    if (!Refresh(kChangeEvent))
        return;
    // Set again because Refresh returns before this step when refreshing is switched off.
    m_settings.filtered = ADL_GetAbstractStatus(1, 1, 1);
    // The job handles window messages while it runs, so the button is disabled to keep a second
    // print from starting inside the first.
    const HWND button = ::GetDlgItem(m_hWnd, kPrint);
    ::EnableWindow(button, FALSE);
    ::UpdateWindow(::GetAncestor(m_hWnd, GA_ROOT));

    // The job keeps a pointer to the source, so the source has to live until Print returns.
    CListPrintBookSource source(m_printed, m_settings);
    CListPrintJob job;
    FillBookListPrintJob(m_settings, m_printed, source, job);
    job.owner = ::GetAncestor(m_hWnd, GA_ROOT);
    const std::uint32_t result = job.Print();
    // A stop by the user is no error and gets no message.
    if (result && result != kListPrintStopped)
        ShowErrorCode(result);

    ::EnableWindow(button, TRUE);
    // Reached after a finished, stopped or failed job alike, so the panel's settings are kept in
    // each case.
    KeepAfterPrint();
}
