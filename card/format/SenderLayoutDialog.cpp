/*
 * Lets four pages edit one shared record, m_working, and puts it on the sender frame. The pages
 * reach it through ILayoutStepOwner and report each edit to LayoutChanged, which lays out the card
 * only while preview is on. m_initial keeps the frame's first state, so that switching preview off
 * or cancelling can restore it.
 */
#include "card/format/SenderLayoutDialog.h"

#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"

namespace {

constexpr DWORD kHelpIds[CSenderLayoutDialog::kPageCount] = {10183, 11020, 11021, 11022};

}  // namespace

CSenderLayoutDialog::CSenderLayoutDialog(PCXDOC document)
    : CFormatDialog(kTemplateId, kTab),
      m_document(document),
      m_basic(static_cast<ILayoutStepOwner&>(*this)),
      m_order(static_cast<ILayoutStepOwner&>(*this)),
      m_start(static_cast<ILayoutStepOwner&>(*this)),
      m_tune(static_cast<ILayoutStepOwner&>(*this)) {}

CFormatPage& CSenderLayoutDialog::Page(int index) {
    switch (index) {
    case 0: return m_basic;
    case 1: return m_order;
    case 2: return m_start;
    default: return m_tune;
    }
}

std::int32_t CSenderLayoutDialog::InitialValue(int item, int entry) const {
    return InitialLayoutValue(m_profile, item, entry);
}

bool CSenderLayoutDialog::ApplyLayout(const PcxAreaRecord& values) {
    // Fetched anew for each call, so no pointer into the document is kept between steps.
    PcxAreaRecord* frame = PCX_GetAreaData(m_document, m_area);
    if (!frame)
        return false;
    CopySenderLayout(values, *frame);
    return CCardDocument::LayoutArea(m_document, m_area);
}

bool CSenderLayoutDialog::OnInit() {
    m_area = m_document ? FindAreaOfType(m_document, 3) : -1;
    const PcxAreaRecord* frame = m_area >= 0 ? PCX_GetAreaData(m_document, m_area) : nullptr;
    if (!frame) {
        // A frame that was found but cannot be read reports the engine's error; no frame of type 3
        // reports kNoFrame.
        Fail(m_area >= 0 ? PCX_GetLastError(m_document) : kNoFrame);
        return false;
    }
    InsertTabs(::GetDlgItem(m_window, kTab), {L"基本設定", L"並び･位置", L"開始位置", L"レイアウト調整"});
    CopySenderLayout(*frame, m_initial);
    m_initial.writingDirection = frame->writingDirection;
    // Both records start equal; from here on the pages change m_working alone.
    m_working = m_initial;
    m_preview = StartPages(m_profile, {&m_basic, &m_order, &m_start, &m_tune});
    return true;
}

void CSenderLayoutDialog::OnTab(int index) {
    if (index < 0 || index >= kPageCount)
        return;
    ShowTabPage(m_window, kTab, {&m_basic, &m_order, &m_start, &m_tune}, index);
    m_shown = index;
    ::SetWindowContextHelpId(m_window, kHelpIds[index]);
}

void CSenderLayoutDialog::LayoutChanged() {
    if (m_preview)
        ApplyLayout(m_working);
}

void CSenderLayoutDialog::OnPreview(bool on) {
    m_preview = on;
    m_profile.preview = on ? 1 : 0;
    // Switching off shows the initial layout but leaves m_working as it is, so switching on again
    // brings the edits back.
    ApplyLayout(on ? m_working : m_initial);
}

void CSenderLayoutDialog::OnOk() {
    // A step whose delayed preview has not come yet is not on the card.
    const bool shown = m_preview && !m_tune.PreviewPending();
    // Without a current preview the layout is applied now. If that fails the dialog stays open and
    // the profile is not updated.
    if (!shown && !ApplyLayout(m_working))
        return;
    m_profile.TakeFrom(m_working);
    m_profile.Save();
    Finish(IDOK);
}

void CSenderLayoutDialog::OnCancel() {
    // With preview off the card already stands at the initial layout.
    if (m_preview)
        ApplyLayout(m_initial);
    Finish(IDCANCEL);
}

void CSenderLayoutDialog::OnDestroy() { KeepPlaceInProfile(m_window, m_profile); }
