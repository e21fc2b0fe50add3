#include "card/format/NumberConversionDialog.h"

#include <commctrl.h>

namespace {

constexpr const wchar_t* kTabNames[2] = {L"縦書き時の設定", L"横書き時の設定"};
constexpr DWORD kHelpIds[2] = {10184, 11024};

}  // namespace

CNumberConversionProfile::CNumberConversionProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CNumberConversionProfile::ExchangeItem(int item, int kind, int mode) {
    std::int32_t* const fields[] = {&numeralWord, &kumimojiWord, &preview, &x, &y};
    if (kind == kItemInt && item >= 1 && item <= 5)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

void ApplyNumberConversionProfile(PcxDocumentData& record) {
    const CNumberConversionProfile profile;
    record.numeralWord = profile.numeralWord;
    record.kumimojiWord = profile.kumimojiWord;
}

CNumberConversionDialog::CNumberConversionDialog(PCXDOC document, std::function<void(std::uint32_t)> report)
    : m_document(document),
      m_report(std::move(report)),
      m_vertical(std::make_unique<CKanjiNumeralPage>(static_cast<INumberSettingsOwner&>(*this))),
      m_horizontal(std::make_unique<CKanjiNumeralPage2>(static_cast<INumberSettingsOwner&>(*this))) {}

CNumberConversionDialog::~CNumberConversionDialog() {
    if (m_window && !m_modal)
        ::DestroyWindow(m_window);
}

INT_PTR CNumberConversionDialog::DoModal(HWND owner) {
    m_modal = true;
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), owner, &DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

HWND CNumberConversionDialog::Create(HWND owner) {
    m_modal = false;
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), owner, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

void CNumberConversionDialog::Finish(INT_PTR result) {
    m_result = result;
    if (m_modal)
        ::EndDialog(m_window, result);
    else
        ::DestroyWindow(m_window);
}

void CNumberConversionDialog::OnInit() {
    const PcxDocumentData* data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    if (!data) {
        m_pendingError = m_document ? PCX_GetLastError(m_document) : 0x0F800001;
        Finish(kPendingError);
        return;
    }
    HWND tab = ::GetDlgItem(m_window, kTab);
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTabNames[i]);
        ::SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    m_current = CNumberSettings::FromDocument(*data);
    m_initial = m_current;
    m_preview = m_profile.preview != 0;
    ::CheckDlgButton(m_window, kPreview, m_preview ? BST_CHECKED : BST_UNCHECKED);
    m_vertical->Create(m_window);
    m_horizontal->Create(m_window);
    const int first = data->documentDirection == 1 ? 0 : 1;
    ::SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(first), 0);
    ShowPage(first);
    if (m_profile.x != -1 && m_profile.y != -1)
        ::SetWindowPos(m_window, nullptr, m_profile.x, m_profile.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CNumberConversionDialog::ShowPage(int index) {
    HWND tab = ::GetDlgItem(m_window, kTab);
    RECT area{};
    ::GetWindowRect(tab, &area);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&area), 2);
    ::SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (int i = 0; i < 2; ++i) {
        HWND page = Page(i).Window();
        if (!page)
            continue;
        if (i == index) {
            ::SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                           SWP_SHOWWINDOW);
            Page(i).Refresh();
        } else {
            ::ShowWindow(page, SW_HIDE);
        }
    }
    m_shown = index;
    ::SetWindowContextHelpId(m_window, kHelpIds[index]);
}

void CNumberConversionDialog::Apply(const CNumberSettings& settings) {
    if (const std::uint32_t code = ApplyNumberSettings(m_document, settings); code && m_report)
        m_report(code);
}

void CNumberConversionDialog::SettingsChanged() {
    if (m_preview)
        Apply(m_current);
}

void CNumberConversionDialog::OnPreview() {
    m_preview = ::IsDlgButtonChecked(m_window, kPreview) == BST_CHECKED;
    Apply(m_preview ? m_current : m_initial);
}

void CNumberConversionDialog::OnOk() {
    if (!m_preview)
        Apply(m_current);
    std::uint32_t numeral = 0, kumimoji = 0;
    m_current.ToWords(numeral, kumimoji);
    m_profile.numeralWord = static_cast<std::int32_t>(numeral);
    m_profile.kumimojiWord = static_cast<std::int32_t>(kumimoji);
    m_profile.preview = m_preview ? 1 : 0;
    m_profile.Save();
    Finish(IDOK);
}

void CNumberConversionDialog::OnCancel() {
    if (m_preview)
        Apply(m_initial);
    Finish(IDCANCEL);
}

void CNumberConversionDialog::OnDestroy() {
    RECT rc{};
    if (::GetWindowRect(m_window, &rc)) {
        m_profile.x = rc.left;
        m_profile.y = rc.top;
        m_profile.Save();
    }
}

INT_PTR CALLBACK CNumberConversionDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CNumberConversionDialog*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_window = window;
        dialog->OnInit();
        return TRUE;
    }
    auto* dialog = reinterpret_cast<CNumberConversionDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: dialog->OnOk(); return TRUE;
        case IDCANCEL: dialog->OnCancel(); return TRUE;
        case kPreview:
            if (HIWORD(wParam) == BN_CLICKED)
                dialog->OnPreview();
            return TRUE;
        default: return FALSE;
        }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == static_cast<UINT_PTR>(kTab) && header->code == TCN_SELCHANGE) {
            const int index = static_cast<int>(::SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0));
            if (index == 0 || index == 1)
                dialog->ShowPage(index);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY:
        dialog->OnDestroy();
        dialog->m_window = nullptr;
        return FALSE;
    default: return FALSE;
    }
}
