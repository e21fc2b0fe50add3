/*
 * Runs the stamp dialog around one working set of settings, which the five pages edit through the
 * owner interface. OnInit finds the selected stamps and loads the set from them before the tabs
 * and pages start. After that, page changes come back through ApplyIfPreview, which writes them to
 * the frames while preview is on. With preview off the frames wait for OnOk.
 */
#include "card/format/StampSettingsDialog.h"

#include <algorithm>
#include <vector>

#include "card/AreaSelection.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kStampHelpIds[CStampSettingsDialog::kPageCount] = {11149, 11150, 11151, 11152, 11153};

}  // namespace

// The casts are spelled out here because IStampSettingsOwner is a private base, a conversion
// make_unique could not do itself.
CStampSettingsDialog::CStampSettingsDialog(PCXDOC document, const ISenderSource* sender)
    : CFormatDialog(kTemplateId, kTab),
      m_document(document),
      m_sender(sender),
      m_design(std::make_unique<CStampDesignPage>(static_cast<IStampSettingsOwner&>(*this))),
      m_text(std::make_unique<CStampTextPage>(static_cast<IStampSettingsOwner&>(*this))),
      m_font(std::make_unique<CStampFontPage>(static_cast<IStampSettingsOwner&>(*this))),
      m_size(std::make_unique<CStampSizePage>(static_cast<IStampSettingsOwner&>(*this))),
      m_align(std::make_unique<CStampAlignPage>(static_cast<IStampSettingsOwner&>(*this))) {}

CFormatPage& CStampSettingsDialog::Page(int index) {
    switch (index) {
    case 0: return *m_design;
    case 1: return *m_text;
    case 2: return *m_font;
    case 3: return *m_size;
    default: return *m_align;
    }
}

bool CStampSettingsDialog::OnInit() {
    int focused = -1;
    if (!m_document || FindSelectedArea(m_document, focused) != 0)
        return true;  // nothing selected: no pages
    const std::vector<int> stamps = SelectedStampAreas(m_document);
    // Beside other frames: the first selected stamp leads.
    if (!stamps.empty() && std::find(stamps.begin(), stamps.end(), focused) == stamps.end())
        focused = stamps.front();
    if (!m_set.LoadFromFrames(m_document, focused, stamps)) {
        Fail(kStampFailed);
        return false;
    }
    InsertTabs(::GetDlgItem(m_window, kTab), {L"デザイン", L"項目文字列", L"フォント", L"サイズ・字間", L"文字揃え"});
    m_preview = m_profile.preview != 0;
    if (m_preview && m_set.Apply() != 0) {
        Fail(kStampFailed);
        return false;
    }
    // Set only after the load and the first Apply have succeeded. While it is false, OnTab does
    // nothing and OnOk and OnCancel just close.
    m_pages = true;
    StartPages(m_profile, {m_design.get(), m_text.get(), m_font.get(), m_size.get(), m_align.get()});
    return true;
}

void CStampSettingsDialog::OnTab(int index) {
    if (!m_pages || index < 0 || index >= kPageCount || index == m_shown)
        return;
    ShowTabPage(m_window, kTab, {m_design.get(), m_text.get(), m_font.get(), m_size.get(), m_align.get()}, index);
    m_shown = index;
    ::SetWindowContextHelpId(m_window, kStampHelpIds[index]);
}

void CStampSettingsDialog::ApplyIfPreview() {
    if (m_preview && m_set.Apply() != 0)
        ShowErrorCode(kStampFailed);
}

void CStampSettingsDialog::OnPreview(bool on) {
    m_preview = on;
    m_profile.preview = on ? 1 : 0;
    if ((on ? m_set.Apply() : m_set.Restore()) != 0)
        Fail(kStampFailed);
}

void CStampSettingsDialog::OnOk() {
    if (!m_pages) {
        Finish(IDOK);
        return;
    }
    // With preview on the changes are already on the card, so only the other case has to apply. A
    // failure returns before the profile is written.
    if (!m_preview && m_set.Apply() != 0) {
        Fail(kStampFailed);
        return;
    }
    m_set.StoreToProfile(m_profile);
    m_profile.preview = m_preview ? 1 : 0;
    m_profile.Save();
    Finish(IDOK);
}

void CStampSettingsDialog::OnCancel() {
    // With preview off the stamps already stand as they were, so only a running preview has to be
    // undone.
    if (m_pages && m_preview && m_set.Restore() != 0) {
        Fail(kStampFailed);
        return;
    }
    Finish(IDCANCEL);
}

void CStampSettingsDialog::OnDestroy() { KeepPlaceInProfile(m_window, m_profile); }
