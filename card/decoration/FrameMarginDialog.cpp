/*
 * Edits the four margins of the selected frames, either alone with its own model or on the model
 * lent by the decoration dialog. TakeField moves one typed value into the working copy, and
 * Refresh writes all four sides back to the fields and applies them if the preview is on. Alone,
 * the dialog loads the model, offers the preview and applies or restores the frames itself. On a
 * lent model it leaves the preview setting to the owner and keeps the former margins so that
 * Cancel can put them back.
 */
#include "card/decoration/FrameMarginDialog.h"

#include <string>
#include <vector>

#include "card/AreaSelection.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/dialog/QxMessageBox.h"

using namespace decoration;

namespace {

enum MarginProfileItem { kMarginUnitItem = 1, kMarginPreviewItem = 2, kMarginLeftItem = 3, kMarginTopItem = 4 };

// Selected areas that do not support margins are left out, and a null document gives an empty
// list.
std::vector<int> SelectedMarginAreas(PCXDOC document) {
    std::vector<int> areas;
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i)
        if (PCX_IsSelected(document, i) && AreaSupportsFeature(document, i, kFeatureMargins))
            areas.push_back(i);
    return areas;
}

}  // namespace

// m_model points into m_own here and at the caller's model in the other constructor, so the
// remaining code uses one pointer for both.
CFrameMarginDialog::CFrameMarginDialog(PCXDOC document)
    : CFormatDialog(kTemplateId, 0, kPreviewBox), m_document(document),
      m_own(std::make_unique<CFrameDecorationModel>(m_defaults)), m_model(m_own.get()) {}

CFrameMarginDialog::CFrameMarginDialog(PCXDOC document, CFrameDecorationModel& model)
    : CFormatDialog(kTemplateId, 0, kPreviewBox), m_document(document), m_model(&model) {}

CFrameMarginDialog::~CFrameMarginDialog() { Close(); }

bool CFrameMarginDialog::OnInit() {
    int focus = -1;
    const bool found = FindSelectedArea(m_document, focus) == 0;
    bool loaded = found;
    if (Standalone()) {
        loaded = found && m_model->Load(m_document, focus, SelectedMarginAreas(m_document), false);
    } else {
        // Kept before the document's margins overwrite them, since OnCancel must return exactly
        // what the owner had.
        m_keptMargins = m_model->working.Area().margins;
        const PcxAreaRecord* engine = found ? PCX_GetAreaData(m_document, focus) : nullptr;
        if (engine)
            m_model->working.Area().margins = engine->margins;
        loaded = engine != nullptr;
    }
    if (!loaded)
        ShowErrorCode(kFailed);
    // Millimetres each time the dialog opens.
    m_units = CLengthFields(CNumericPlacement::Format());
    for (const Row& row : kRows)
        CLengthFields::SwitchUnitOnSpace(m_window, {row.field, row.unit, row.minimum, row.maximum});
    HWND preview = ::GetDlgItem(m_window, kPreviewBox);
    // On a lent model the box is hidden and previewOn is left alone, because that flag belongs to
    // the owner's own preview box.
    if (Standalone()) {
        m_model->previewOn = m_profile.item[kMarginPreviewItem] != 0;
        ::CheckDlgButton(m_window, kPreviewBox, m_model->previewOn ? BST_CHECKED : BST_UNCHECKED);
        ::ShowWindow(preview, SW_SHOW);
        ::EnableWindow(preview, TRUE);
    } else {
        ::ShowWindow(preview, SW_HIDE);
        ::EnableWindow(preview, FALSE);
    }
    // This also applies the margins when the preview is on, so previewOn has to be settled before
    // it.
    Refresh();
    if (m_profile.item[kMarginLeftItem] != -1 && m_profile.item[kMarginTopItem] != -1)
        ::SetWindowPos(m_window, nullptr, m_profile.item[kMarginLeftItem], m_profile.item[kMarginTopItem], 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Returns true only if the working copy was changed. Text that yields no value and a value equal
// to the shown one both leave it alone, which spares the caller a needless Refresh.
bool CFrameMarginDialog::TakeField(MarginSide side) {
    const ShownMargin shown = ShowMargin(m_model->working, side);
    std::int32_t typed = 0;
    if (!CNumericPlacement::ValueOf(DialogItemText(m_window, kRows[side].field), Inches(), shown.value, typed) ||
        typed == shown.value)
        return false;
    TakeMargin(m_model->working, side, typed);
    return true;
}

void CFrameMarginDialog::Refresh() {
    // While the fields are being written, a lost focus must not be read as typed input; OnControl
    // checks this flag.
    m_showing = true;
    // Sides run from left to bottom without gaps and also index kRows.
    for (int side = kMarginLeft; side <= kMarginBottom; ++side) {
        const ShownMargin shown = ShowMargin(m_model->working, static_cast<MarginSide>(side));
        const Row& row = kRows[side];
        m_units.Show(m_window, {row.field, row.unit, row.minimum, row.maximum}, shown.value,
                     {shown.minimum, shown.maximum});
    }
    m_showing = false;
    if (!m_model->ApplyIfPreview())
        ShowErrorCode(kFailed);
}

bool CFrameMarginDialog::OnControl(int id, int code) {
    for (int side = kMarginLeft; side <= kMarginBottom; ++side) {
        const Row& row = kRows[side];
        if (id == row.field && code == EN_KILLFOCUS && !m_showing) {
            if (TakeField(static_cast<MarginSide>(side)))
                Refresh();
            return true;
        }
        if (id == row.unit && code == BN_CLICKED) {
            // All four fields are read in the old unit before it changes. Otherwise a 10 typed as
            // millimetres would be taken as 10 inches.
            for (int typed = kMarginLeft; typed <= kMarginBottom; ++typed)
                TakeField(static_cast<MarginSide>(typed));
            m_units.NextUnit();
            Refresh();
            ::SetFocus(::GetDlgItem(m_window, row.field));
            return true;
        }
    }
    return false;
}

void CFrameMarginDialog::OnPreview(bool on) {
    m_model->previewOn = on;
    if (!(on ? m_model->ApplyToAll() : m_model->RestoreAll()))
        ShowErrorCode(kFailed);
}

void CFrameMarginDialog::OnOk() {
    // Enter in a field: its value counts as left.
    bool changed = false;
    // TakeField stands left of the || so that it runs for every side; the other way round, the
    // first changed field would stop the rest from being read.
    for (int side = kMarginLeft; side <= kMarginBottom; ++side)
        changed = TakeField(static_cast<MarginSide>(side)) || changed;
    if (changed)
        Refresh();
    // With the preview on, Refresh has already applied the margins. On a lent model with the
    // preview off they stay in the working copy until the owner's OK applies them.
    if (Standalone() && !m_model->previewOn && !m_model->ApplyToAll())
        ShowErrorCode(kFailed);
    m_profile.item[kMarginUnitItem] = Inches() ? 1 : 0;
    if (Standalone())
        m_profile.item[kMarginPreviewItem] = m_model->previewOn ? 1 : 0;
    m_profile.Save();
    Finish(IDOK);
}

void CFrameMarginDialog::OnCancel() {
    bool ok = true;
    // Alone, the frames need restoring only if a preview altered them. On a lent model just the
    // margins go back, and applying again keeps the owner's other changes visible in the frames.
    if (Standalone()) {
        ok = !m_model->previewOn || m_model->RestoreAll();
    } else {
        m_model->working.Area().margins = m_keptMargins;
        ok = m_model->ApplyIfPreview();
    }
    if (!ok)
        ShowErrorCode(kFailed);
    Finish(IDCANCEL);
}

void CFrameMarginDialog::OnDestroy() {
    RECT rc{};
    if (::GetWindowRect(m_window, &rc)) {
        m_profile.item[kMarginLeftItem] = rc.left;
        m_profile.item[kMarginTopItem] = rc.top;
    }
    // After Cancel this stores the new place alone, because the unit and preview items are changed
    // only in OnOk.
    m_profile.Save();
}
