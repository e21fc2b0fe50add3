/*
 * Lets the user type the selected frame's position and size and writes them back to the document.
 * OnInit reads the area and builds m_placement with coordinates counted from the paper's corner;
 * OnCommand feeds the fields' texts into it and shows the resulting values again. Nothing reaches
 * the document before OnOk, which checks the range and the selection, adds the paper's corner back
 * and lays the area out inside one undo group. Errors that make editing impossible end the dialog
 * through Fail, the others are shown while it stays open.
 */
#include "card/NumericPositionDialog.h"

#include <string>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "card/UndoGroupScope.h"
#include "card/StampFrame.h"
#include "card/format/FormatPage.h"
#include "runtime/win/EngineCalls.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/units/core/LengthUnits.h"
#include "uilib/dialog/DialogItemText.h"

namespace {

using Field = CNumericPlacement::Field;
// In the order of CNumericPlacement::Field, as kUnitButtons is too; the loops below cast the index
// straight to a Field.
constexpr int kFieldIds[4] = {CNumericPositionDialog::kX, CNumericPositionDialog::kY, CNumericPositionDialog::kWidth,
                              CNumericPositionDialog::kHeight};

// Pictures and objects may be placed far beyond the paper.
bool IsPictureLike(int type) { return type == 5 || type == 7 || type == 8; }

bool PutBool(IDispatch* object, const char16_t* name, bool on) {
    CSprData value;
    value.SetBool(on);
    return SprPutProperty(object, name, 1, &value);
}

bool PutMillimetres(IDispatch* object, const char16_t* name, std::int32_t hundredths) {
    CSprData value;
    // Hundredths become millimetres, so 1875 is passed as 18.75.
    value.SetDouble(hundredths * 0.01);
    return SprPutProperty(object, name, 1, &value);
}

}  // namespace

// Shows nothing itself: the code waits in PendingError() for whoever ran the dialog and got
// kPendingError back.
void CNumericPositionDialog::Fail(std::uint32_t code) {
    m_pendingError = code;
    End(kPendingError);
}

void CNumericPositionDialog::OnInit() {
    PcxAreaRecord* record = nullptr;
    const PcxDocumentData* data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    if (!data || GetSelectedAreaData(m_document, record, m_index) != 0) {
        Fail(kNoAreaData);
        return;
    }
    m_type = record->areaType;
    // Positions count from the paper's corner, beside an opened flap too.
    m_paper = GetAlignmentReference(m_document, *data, kBasisPaper);
    const PcxRect& r = record->rect;
    // With the paper's left edge at 2000, a frame at 2500 shows x as 500; OnOk adds the 2000 back.
    const CNumericPlacement::Rect frame{r.left - m_paper.left, r.top - m_paper.top, r.right - m_paper.left,
                                       r.bottom - m_paper.top};
    m_placement.emplace(frame, m_paper.right - m_paper.left, m_paper.bottom - m_paper.top, IsPictureLike(m_type),
                        record->charSize);
    const bool barcode = IsCustomerBarcodeArea(*record);
    const bool stamp = IsStampArea(*record);
    PcxRect move{};
    // If the range cannot be read, the barcode keeps the ranges made from the paper.
    if (barcode && PCX_GetBarcodeMoveRange(m_document, &move, 0))
        m_placement->SetMoveRange({move.left - m_paper.left, move.top - m_paper.top, move.right - m_paper.left,
                                   move.bottom - m_paper.top});
    HWND dialog = GetHwnd();
    const bool picture = IsPictureLike(m_type);
    // Pictures start with the ratio kept and may release it. A stamp has it kept with the box
    // disabled, so its proportions stay fixed; other frames start without it and cannot turn it
    // on.
    Check(dialog, kKeepRatio, picture || stamp);
    Check(dialog, kFrameOnly, false);
    ::EnableWindow(::GetDlgItem(dialog, kKeepRatio), picture && !stamp && !barcode);
    ::EnableWindow(::GetDlgItem(dialog, kFrameOnly), picture && !stamp && !barcode);
    if (barcode) {
        // A customer barcode has the post office's size.
        Check(dialog, kKeepRatio, false);
        for (int id : {kWidth, kHeight, kSizeGroup[0], kSizeGroup[1], kSizeGroup[2]})
            ::EnableWindow(::GetDlgItem(dialog, id), FALSE);
    }
    ShowValues();
}

void CNumericPositionDialog::ShowValues() {
    HWND dialog = GetHwnd();
    // While this is set, OnCommand ignores a field losing focus, so writing the texts is not
    // mistaken for an entry.
    m_showing = true;
    const std::wstring caption = UnitCaption(m_units.Unit(), CNumericPlacement::Format().digits);
    for (int field = 0; field < 4; ++field) {
        ::SetDlgItemTextW(dialog, kFieldIds[field], m_placement->FieldText(static_cast<Field>(field), Inches()).c_str());
        ::SetDlgItemTextW(dialog, kUnitButtons[field], caption.c_str());
    }
    m_showing = false;
}

void CNumericPositionDialog::TakeField(Field field) {
    // A text without a digit changes nothing, and ShowValues then puts the old number back; a
    // clamped entry shows its corrected value the same way.
    m_placement->Take(field, DialogItemText(GetHwnd(), kFieldIds[field]), Inches());
    if ((field == Field::kWidth || field == Field::kHeight) && Checked(GetHwnd(), kKeepRatio))
        m_placement->KeepRatioAfter(field);
    ShowValues();
}

bool CNumericPositionDialog::OnCommand(int id, int code) {
    for (int field = 0; field < 4; ++field) {
        if (id == kFieldIds[field] && code == EN_KILLFOCUS && !m_showing) {
            TakeField(static_cast<Field>(field));
            return true;
        }
        if (id == kUnitButtons[field] && code == BN_CLICKED) {
            // All four texts are taken in the old unit before it changes. Read after NextUnit, a
            // typed "12.7" in millimetres would count as inches.
            for (int typed = 0; typed < 4; ++typed)
                m_placement->Take(static_cast<Field>(typed), DialogItemText(GetHwnd(), kFieldIds[typed]), Inches());
            m_units.NextUnit();
            ShowValues();
            ::SetFocus(::GetDlgItem(GetHwnd(), kFieldIds[field]));
            return true;
        }
    }
    if (id == kKeepRatio && code == BN_CLICKED) {
        if (Checked(GetHwnd(), kKeepRatio)) {
            // Turning the ratio on reshapes the frame at once, from whatever size was typed while
            // it was off.
            m_placement->RestoreRatio();
            ShowValues();
        }
        return true;
    }
    if (id == IDOK) {
        OnOk();
        return true;
    }
    return false;
}

bool CNumericPositionDialog::ApplyToObject(const PcxRect& rect) {
    // The object sizes itself; the frame follows (lengths in millimetres).
    IDispatch* object = PCX_GetIDispatch(m_document, m_index);
    if (!object)
        return false;
    // Stops at the first property that fails; those already set are not put back here.
    const bool ok = PutBool(object, u"AutoUpdateGuideLine", false) && PutMillimetres(object, u"VOffset", rect.top) &&
                    PutMillimetres(object, u"HOffset", rect.left) &&
                    PutMillimetres(object, u"Width", rect.right - rect.left) &&
                    PutMillimetres(object, u"Height", rect.bottom - rect.top);
    // Turned on again whether or not the sizes were accepted.
    PutBool(object, u"AutoUpdateGuideLine", true);
    if (!ok)
        ShowErrorCode(kNoAreaData);
    return ok;
}

void CNumericPositionDialog::OnOk() {
    // The field with the focus counts as left.
    for (int field = 0; field < 4; ++field)
        m_placement->Take(static_cast<Field>(field), DialogItemText(GetHwnd(), kFieldIds[field]), Inches());
    // The dialog stays open with the values as they were taken, so the user sees what was refused.
    if (!m_placement->FitsRange()) {
        ShowValues();
        ShowErrorCode(kOutOfRange);
        return;
    }
    PcxAreaRecord* record = nullptr;
    int index = -1;
    // The selection is read again, and a different index ends the dialog, so the typed values
    // cannot land on another frame.
    if (GetSelectedAreaData(m_document, record, index) != 0 || index != m_index) {
        Fail(kNoAreaData);
        return;
    }
    const CNumericPlacement::Rect r = m_placement->NewRect();
    const PcxRect rect{r.left + m_paper.left, r.top + m_paper.top, r.right + m_paper.left, r.bottom + m_paper.top};
    const PcxRect old = record->rect;
    // Opened after the checks, so a refused OK starts no group, and before ApplyToObject, so the
    // object's changes fall inside it.
    CUndoGroupScope group(m_document);
    const bool objectSized = IsPictureLike(m_type) && Checked(GetHwnd(), kFrameOnly) && ApplyToObject(rect);
    record->rect = rect;
    // A stamp needs its old rectangle back in the record while SyncStampToFrame runs, since the
    // texts are scaled from old to new.
    if (IsStampArea(*record)) {
        // The stamp's texts follow the new size from the old one.
        record->rect = old;
        SyncStampToFrame(m_document, m_index, rect);
        // Fetched again after the sync instead of reusing the earlier pointer, and checked for
        // null before the new rectangle is stored.
        record = PCX_GetAreaData(m_document, m_index);
        if (record)
            record->rect = rect;
    }
    // The flag is set only around this layout, and cleared before the result is checked so that a
    // failure does not leave it on.
    if (objectSized)
        PCX_SetStateFlag(m_document, 4);
    const bool laidOut = CCardDocument::LayoutArea(m_document, m_index);
    if (objectSized)
        PCX_ClearStateFlag(m_document, 4);
    // Cancelling the group comes before the message, and the dialog stays open for another try.
    if (!laidOut) {
        group.Cancel();
        ShowErrorCode(kLayoutFailed);
        return;
    }
    End(IDOK);
}
