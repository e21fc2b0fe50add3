/*
 * Edits a working copy of the card's number settings on two tab pages and writes it to the
 * document through ApplyNumberSettings. The settings read at the start are kept beside the copy,
 * so that preview off and Cancel can put them back. While preview is on the document follows
 * m_current; while it is off it holds m_initial, and OnOk and OnCancel rely on this to decide
 * whether anything still has to be applied.
 */
#include "card/format/NumberConversionDialog.h"

namespace {

constexpr DWORD kNumberPageHelpIds[2] = {10184, 11024};

}  // namespace

// INumberSettingsOwner is a private base, so the conversion has to be made here; std::make_unique
// could not make it from the derived type.
CNumberConversionDialog::CNumberConversionDialog(PCXDOC document, std::function<void(std::uint32_t)> report)
    : CFormatDialog(kTemplateId, kTab),
      m_document(document),
      m_report(std::move(report)),
      m_vertical(std::make_unique<CKanjiNumeralPage>(static_cast<INumberSettingsOwner&>(*this))),
      m_horizontal(std::make_unique<CKanjiNumeralPage2>(static_cast<INumberSettingsOwner&>(*this))) {}

bool CNumberConversionDialog::OnInit() {
    const PcxDocumentData* data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    if (!data) {
        Fail(m_document ? PCX_GetLastError(m_document) : 0x0F800001);
        return false;
    }
    InsertTabs(::GetDlgItem(m_window, kTab), {L"縦書き時の設定", L"横書き時の設定"});
    m_current = CNumberSettings::FromDocument(*data);
    m_initial = m_current;
    m_preview = m_profile.preview != 0;
    ::CheckDlgButton(m_window, kPreview, m_preview ? BST_CHECKED : BST_UNCHECKED);
    m_vertical->Create(m_window);
    m_horizontal->Create(m_window);
    ShowPage(data->documentDirection == 1 ? 0 : 1);
    PlaceFromProfile(m_window, m_profile);
    return true;
}

void CNumberConversionDialog::ShowPage(int index) {
    ShowTabPage(m_window, kTab, {m_vertical.get(), m_horizontal.get()}, index);
    m_shown = index;
    ::SetWindowContextHelpId(m_window, kNumberPageHelpIds[index]);
}

void CNumberConversionDialog::Apply(const CNumberSettings& settings) {
    // Unchanged settings give code 0 as well, so applying twice reports nothing.
    if (const std::uint32_t code = ApplyNumberSettings(m_document, settings); code && m_report)
        m_report(code);
}

void CNumberConversionDialog::SettingsChanged() {
    if (m_preview)
        Apply(m_current);
}

void CNumberConversionDialog::OnPreview(bool on) {
    m_preview = on;
    Apply(m_preview ? m_current : m_initial);
}

void CNumberConversionDialog::OnOk() {
    if (!m_preview)
        Apply(m_current);
    // Both words start at 0 because ToWords only alters the bits it knows in the second one.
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

void CNumberConversionDialog::OnDestroy() { KeepPlaceInProfile(m_window, m_profile); }
