#include "address/dialogs/ImportNaviStepDlg.h"

#include "address/io/ImportNaviFiles.h"

namespace {

constexpr wchar_t kNaviLeadText[] =
    L"の住所録を取り込みます。取り込む住所録を選択後、取り込む手順を確認し、手順に従って操作をしてください。";

}  // namespace

CImportNaviStepDlg::CImportNaviStepDlg(std::filesystem::path folder, std::wstring format, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_folder(std::move(folder)), m_format(std::move(format)),
      m_stepsBack(::CreateSolidBrush(::GetSysColor(COLOR_INFOBK))) {
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

CImportNaviStepDlg::~CImportNaviStepDlg() {
    if (m_stepsBack)
        ::DeleteObject(m_stepsBack);
    if (m_stepsFont)
        ::DeleteObject(m_stepsFont);
}

BOOL CImportNaviStepDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, kNewBook, kAppend, kAppend);
    std::wstring family;
    std::vector<ImportNaviVariant> variants;
    // A step file without a variant leaves nothing to choose: unusable too.
    if (!ReadImportNaviVariants(m_folder, m_format, family, variants) || variants.empty()) {
        EndDialog(3);
        return FALSE;
    }
    ::SetDlgItemTextW(m_hWnd, kLead, kNaviLeadText);
    if (!family.empty()) {
        wchar_t text[512] = {};
        ::GetDlgItemTextW(m_hWnd, kLead, text, 512);
        ::SetDlgItemTextW(m_hWnd, kLead, (family + text).c_str());
        ::GetWindowTextW(m_hWnd, text, 512);
        ::SetWindowTextW(m_hWnd, (text + family).c_str());
    }
    HWND list = ::GetDlgItem(m_hWnd, kVariantList);
    for (const ImportNaviVariant& variant : variants) {
        m_sections.insert(m_sections.begin(), variant.section);
        m_types.insert(m_types.begin(), variant.type);
        ::SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(variant.title.c_str()));
    }
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    if (!ShowSteps(0)) {
        EndDialog(3);
        return FALSE;
    }
    HWND steps = ::GetDlgItem(m_hWnd, kSteps);
    LOGFONTW font{};
    if (HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
        dialogFont && ::GetObjectW(dialogFont, sizeof font, &font)) {
        font.lfHeight = font.lfHeight * 11 / 9;
        font.lfWeight = FW_BOLD;
        m_stepsFont = ::CreateFontIndirectW(&font);
        if (m_stepsFont)
            ::SendMessageW(steps, WM_SETFONT, reinterpret_cast<WPARAM>(m_stepsFont), TRUE);
    }
    ::EnableScrollBar(steps, SB_VERT, ESB_ENABLE_BOTH);
    return TRUE;
}

bool CImportNaviStepDlg::ShowSteps(int line) {
    if (line < 0 || static_cast<size_t>(line) >= m_sections.size())
        return false;
    std::wstring steps;
    if (!ReadImportNaviSteps(m_folder, m_format, m_sections[static_cast<size_t>(line)], steps))
        return false;
    ::SetDlgItemTextW(m_hWnd, kSteps, steps.c_str());
    return true;
}

BOOL CImportNaviStepDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kVariantList && HIWORD(wParam) == LBN_SELCHANGE) {
        ShowSteps(static_cast<int>(::SendDlgItemMessageW(m_hWnd, kVariantList, LB_GETCURSEL, 0, 0)));
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

LRESULT CImportNaviStepDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The steps read like a tooltip: its colours, on its background.
    if (msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, kSteps) && m_stepsBack) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(m_stepsBack);
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}

void CImportNaviStepDlg::OnOK() {
    int line = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kVariantList, LB_GETCURSEL, 0, 0));
    if (line < 0 || static_cast<size_t>(line) >= m_types.size())
        line = 0;
    type = m_types.empty() ? 0 : m_types[static_cast<size_t>(line)];
    append = ::IsDlgButtonChecked(m_hWnd, kAppend) == BST_CHECKED;
    EndDialog(IDOK);
}
