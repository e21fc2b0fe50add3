/*
 * Holds the four dialogs of converting old addresses to new ones: the choice of addresses and
 * records, the progress window, the choice among several candidates and the check of one record.
 * They convert nothing themselves; the caller runs the walk and reads the results from the dialog
 * objects. Three of them end through EndDialog, while the progress window lives beside the walk,
 * takes its reports and deletes itself when its window is destroyed. During the walk the caller
 * has to keep asking CanGoOn, or clicks on the stop button go unnoticed.
 */
#include "address/tools/OldAddressDialogs.h"

#include "services/commands/DialogRegistry.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr RecordRangeIds kOldAddrRangeIds{COldAddrConvertDlg::kAllShown, COldAddrConvertDlg::kRun,
                                          COldAddrConvertDlg::kSelected, COldAddrConvertDlg::kFrom,
                                          COldAddrConvertDlg::kTo, 12086, 12087, 12081, 12089};

// W and U copy unit by unit, which keeps the text intact because both character types hold UTF-16
// on Windows.
std::wstring W(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::u16string U(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

void AddLine(HWND dialog, int list, const std::u16string& text)
{
    ::SendDlgItemMessageW(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(text).c_str()));
}

}  // namespace

std::u16string OldAddrCandidateLine(const qn::tools::OldAddressCandidate& c)
{
    // A candidate with postal 1000001 and a note X becomes "〒1000001 ", the four address parts run
    // together, then " (X)". Without a note the brackets are left out.
    std::u16string line = u"〒" + c.postal + u" " + c.parts[0] + c.parts[1] + c.parts[2] + c.parts[3];
    if (!c.note.empty())
        line += u" (" + c.note + u")";
    return line;
}

// ---- the choice of addresses and records ----

COldAddrConvertDlg::COldAddrConvertDlg() : CQxDialog(kTemplateId, nullptr), m_range(kOldAddrRangeIds)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

BOOL COldAddrConvertDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    ::SendDlgItemMessageW(m_hWnd, kTarget, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"すべての住所"));
    // The tabs are kept because OnOK finds the choice by position: line n of the combo is m_tabs[n
    // - 1], after the line for all addresses.
    m_tabs = ReadAddressTabs();
    for (const AddressTab& t : m_tabs)
        ::SendDlgItemMessageW(m_hWnd, kTarget, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.name.c_str()));
    ::SendDlgItemMessageW(m_hWnd, kTarget, CB_SETCURSEL, 0, 0);
    m_range.Init(m_hWnd, CRecordRangeBox::kAll, true);
    return TRUE;
}

BOOL COldAddrConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_range.OnClicked(LOWORD(wParam)))
        return TRUE;
    return CQxDialog::OnCommand(wParam, lParam);
}

void COldAddrConvertDlg::OnOK()
{
    // A refused range leaves the dialog open and the results untouched.
    if (!m_range.CheckRun(true))
        return;
    const int at = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kTarget, CB_GETCURSEL, 0, 0));
    m_chosen.clear();
    if (at <= 0)
        m_chosen = m_tabs;
    else if (at <= static_cast<int>(m_tabs.size()))
        m_chosen.push_back(m_tabs[static_cast<std::size_t>(at - 1)]);
    // The results are copied into members while the controls still exist; the caller reads them
    // after the window has gone.
    m_rangeCode = m_range.Code();
    m_from = m_range.From();
    m_to = m_range.To();
    m_confirm = ::IsDlgButtonChecked(m_hWnd, kConfirm) == BST_CHECKED;
    EndDialog(IDOK);
}

// ---- the progress ----

COldAddrProgressDlg::COldAddrProgressDlg(int total) : CQxDialog(kTemplateId, nullptr), m_total(total)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL COldAddrProgressDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    ShowPosition(0);
    ::SetDlgItemTextW(m_hWnd, kCount, L"");
    return TRUE;
}

void COldAddrProgressDlg::ShowPosition(int position)
{
    const std::wstring text = L"変換しています。 (" + std::to_wstring(position) + L" / " + std::to_wstring(m_total) + L" 件)";
    ::SetDlgItemTextW(m_hWnd, kStatus, text.c_str());
    ::UpdateWindow(m_hWnd);
}

// Both arrays hold the postal code followed by two address parts. Each call adds two lines to the
// list but counts as one conversion.
void COldAddrProgressDlg::AddConverted(const std::array<std::u16string, 3>& before,
                                       const std::array<std::u16string, 3>& after)
{
    AddLine(m_hWnd, kList, u"〒" + before[0] + u" " + before[1] + before[2]);
    AddLine(m_hWnd, kList, u" → 〒" + after[0] + u" " + after[1] + after[2]);
    // The last line is selected so that the list scrolls along with the newest conversion.
    const LRESULT last = ::SendDlgItemMessageW(m_hWnd, kList, LB_GETCOUNT, 0, 0) - 1;
    ::SendDlgItemMessageW(m_hWnd, kList, LB_SETCURSEL, static_cast<WPARAM>(last), 0);
    ++m_converted;
}

// To be called once the walk is over: from here on the button closes the window instead of
// stopping the walk. When nothing was converted the list says so and the count stays blank.
void COldAddrProgressDlg::Finish()
{
    m_finished = true;
    ::SetDlgItemTextW(m_hWnd, kStatus, L"変換が終了しました。");
    ::SetDlgItemTextW(m_hWnd, kButton, L"閉じる");
    if (m_converted > 0)
        ::SetDlgItemTextW(m_hWnd, kCount, (std::to_wstring(m_converted) + L" 件").c_str());
    else
        AddLine(m_hWnd, kList, u"変換対象が見つかりませんでした。");
}

bool COldAddrProgressDlg::CanGoOn()
{
    // The walk holds the thread: the window's own clicks and paints come through here.
    MSG msg;
    // A handled message may destroy the window, so m_hWnd is tested before each look. A null
    // handle would also make PeekMessage take the messages of every window of the thread.
    while (m_hWnd && ::PeekMessageW(&msg, m_hWnd, 0, 0, PM_REMOVE))
        if (!::IsDialogMessageW(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    // False once the user has stopped or the window is gone; the walk must then end.
    return m_hWnd && ::IsWindow(m_hWnd) && !m_stopped;
}

BOOL COldAddrProgressDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED) {
        // One button serves for stopping and closing, and OnCancel tells the two apart.
        OnCancel();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

// The object deletes itself, so it must be created with new and not be touched after its window is
// destroyed. The registry has to forget it before the delete, or it would keep a dangling pointer.
void COldAddrProgressDlg::PostNcDestroy()
{
    CQxDialog::PostNcDestroy();
    CDialogRegistry::Instance().Forget(this);
    delete this;
}

void COldAddrProgressDlg::OnCancel()
{
    if (m_finished)
        DestroyWindow();
    else
        m_stopped = true;
}

// ---- the choice among several new addresses ----

COldAddrCandidateDlg::COldAddrCandidateDlg(std::vector<qn::tools::OldAddressCandidate> candidates,
                                           std::array<std::u16string, 5> record, bool withCompany)
    : CQxDialog(kTemplateId, nullptr), m_candidates(std::move(candidates)), m_record(std::move(record)),
      m_withCompany(withCompany)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL COldAddrCandidateDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    const char16_t* labels[] = {u"[〒]", u"[住所1]", u"[住所2]", u"[氏名]", u"[勤務先]"};
    // The fifth label, the workplace, is shown only with a company, so the record's last text is
    // not read otherwise.
    for (int i = 0; i < (m_withCompany ? 5 : 4); ++i)
        AddLine(m_hWnd, kSource, labels[i] + m_record[static_cast<std::size_t>(i)]);
    for (std::size_t i = 0; i < m_candidates.size(); ++i)
        if (m_withCompany || m_candidates[i].kind != 2) {
            AddLine(m_hWnd, kCandidates, OldAddrCandidateLine(m_candidates[i]));
            // List lines and candidates can drift apart, so the index behind each line is noted.
            // Kinds 1, 2, 1 without a company give two lines and m_shown = {0, 2}.
            m_shown.push_back(static_cast<int>(i));
        }
    ::SendDlgItemMessageW(m_hWnd, kCandidates, LB_SETCURSEL, 0, 0);
    return TRUE;
}

BOOL COldAddrCandidateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kStop && HIWORD(wParam) == BN_CLICKED) {
        // Stopping has a result code of its own name, so the caller can end the whole walk rather
        // than pass over one record.
        EndDialog(static_cast<int>(kOldAddrStop));
        return TRUE;
    }
    if (LOWORD(wParam) == kCandidates && HIWORD(wParam) == LBN_DBLCLK) {
        // A double click takes the line just as OK does.
        OnOK();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void COldAddrCandidateDlg::OnOK()
{
    const int line = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kCandidates, LB_GETCURSEL, 0, 0));
    // Nothing chosen (no line to choose): nothing is applied.
    if (line < 0 || line >= static_cast<int>(m_shown.size()))
        return;
    m_chosen = m_shown[static_cast<std::size_t>(line)];
    EndDialog(IDOK);
}

// ---- the check of one record ----

COldAddrEditDlg::COldAddrEditDlg(std::array<std::u16string, 3> now, std::array<std::u16string, 3> was)
    : CQxDialog(kTemplateId, nullptr), m_now(std::move(now)), m_was(std::move(was))
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL COldAddrEditDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // The same index joins the texts to their fields: the old address goes into kOld, the proposed
    // one into kNew.
    for (int i = 0; i < 3; ++i) {
        ::SetDlgItemTextW(m_hWnd, kOld[i], W(m_was[static_cast<std::size_t>(i)]).c_str());
        ::SetDlgItemTextW(m_hWnd, kNew[i], W(m_now[static_cast<std::size_t>(i)]).c_str());
    }
    return TRUE;
}

BOOL COldAddrEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kStop && HIWORD(wParam) == BN_CLICKED) {
        // The fields are not read here, so after a stop the proposed address stays as it was
        // passed in.
        EndDialog(static_cast<int>(kOldAddrStop));
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void COldAddrEditDlg::OnOK()
{
    // The user may have corrected the new address, so the fields replace it, taken as they stand,
    // even when empty.
    for (int i = 0; i < 3; ++i)
        m_now[static_cast<std::size_t>(i)] = U(DialogItemText(m_hWnd, kNew[i]));
    EndDialog(IDOK);
}
