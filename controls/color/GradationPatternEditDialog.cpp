/*
 * Edits the shape of one gradation and keeps three views of it in step: the radio buttons, the
 * number boxes and the preview control. Changes in the preview arrive as events in OnCmdMsg and go
 * to the boxes; typed numbers go through OnNumberTyped to the preview. OnOK collects the result
 * and, depending on the mode, writes it to the store. The functions at the end run the dialog for
 * a grid, then apply the result to the grid's own table and save that.
 */
#include "controls/color/GradationPatternEditDialog.h"

#include "controls/color/ColorControlProxy.h"
#include "controls/color/QNGradationEdit.h"
#include "controls/color/core/GradationStore.h"
#include "controls/color/core/HsvColor.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "framework/FwEventSinkMap.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/RadioGroupWindows.h"

using qn::color::CxqnGradation;
using qn::color::CxqnGradationTable;

namespace {

constexpr DWORD kAskDelete = 0x04010278;

// Just these two shapes leave the angle box enabled; for the others the angle is kept but cannot
// be typed.
bool HasAngle(int type) { return type == CxqnGradation::kLinear || type == CxqnGradation::kBox; }

}  // namespace

CGradationPatternEditDialog::CGradationPatternEditDialog(CFwWnd* parent) : CQxDialog(kTemplateId, parent) {
    m_wDialogOptions |= kDialogNoWindowless;
    // Black to white is the course shown when the caller sets none.
    m_course.SetStartColor(0x000000);
    m_course.SetEndColor(0xFFFFFF);
}

long CGradationPatternEditDialog::Number(int id) const { return CItemProxy<CQNEditValueProxy>(m_hWnd, id).GetValue(); }

void CGradationPatternEditDialog::SetNumber(int id, long value) {
    CItemProxy<CQNEditValueProxy> edit(m_hWnd, id);
    // Writing just a differing value lets an update that comes back from the other control end
    // here, instead of going round between box and preview.
    if (edit.GetValue() != value)
        edit.SetValue(value);
}

void CGradationPatternEditDialog::EnableAngle(int type) {
    for (int id : {kAngle, kAngleLabel})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), HasAngle(type));
}

BOOL CGradationPatternEditDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    // Append mode loads the selected pattern too, so a new one begins as a copy of it. With index
    // 0, or in memory mode, the dialog starts from m_gradation as it stands.
    if (m_mode != kInMemory && m_index != 0) {
        CxqnGradationTable stored;
        qn::color::LoadGradationTable(&stored);
        // A store that shrank meanwhile keeps the default shape.
        if (const CxqnGradation* from = stored.GetAt(m_index - 1))
            m_gradation.Copy(*from);
    }
    CItemProxy<CColorControlProxy> edit(m_hWnd, kEdit);
    edit.SetShortProp5(static_cast<short>(m_gradation.GetType()));
    edit.SetLongProp2(static_cast<long>(m_start));
    edit.SetLongProp1(static_cast<long>(m_end));
    edit.SetShortProp3(static_cast<short>(m_gradation.GetPointX()));
    edit.SetShortProp4(static_cast<short>(m_gradation.GetPointY()));
    edit.SetShortProp6(static_cast<short>(m_gradation.GetAngle()));
    if (qn::color::CQxTransitionColorTable* course = edit.GetColorCourse())
        course->Copy(m_course);
    // Types count from 1 and radio buttons from 0, hence the - 1 here and the + 1 in OnOK.
    SetRadioGroupIndexOfWindows(::GetDlgItem(m_hWnd, kFirstShape), m_gradation.GetType() - 1);
    EnableAngle(m_gradation.GetType());
    SetNumber(kX, m_gradation.GetPointX());
    SetNumber(kY, m_gradation.GetPointY());
    SetNumber(kAngle, m_gradation.GetAngle());
    return TRUE;
}

BOOL CGradationPatternEditDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id >= kFirstShape && id <= kLastShape && HIWORD(wParam) == BN_CLICKED) {
        // Relies on the shape buttons having consecutive ids in type order: 1229 - 1227 + 1 gives
        // type 3.
        const int type = id - kFirstShape + 1;
        CItemProxy<CColorControlProxy>(m_hWnd, kEdit).SetShortProp5(static_cast<short>(type));
        EnableAngle(type);
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CGradationPatternEditDialog::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code != FW_CN_EVENT || !extra)
        return CQxDialog::OnCmdMsg(id, code, extra, info);
    auto* event = static_cast<CFwControlEvent*>(extra);
    auto* edit = dynamic_cast<CQNGradationEdit*>(CQxCustomControl::FromHandle(::GetDlgItem(m_hWnd, kEdit)));
    if (id == kEdit && edit) {
        switch (event->m_dispid) {
        case CQNGradationEdit::kEventPointXChange: SetNumber(kX, edit->PointX()); break;
        case CQNGradationEdit::kEventPointYChange: SetNumber(kY, edit->PointY()); break;
        case CQNGradationEdit::kEventAngleChange: SetNumber(kAngle, edit->Angle()); break;
        // Other events of the preview stop here and are not offered to the base class.
        default: return FALSE;
        }
    } else if ((id == kX || id == kY || id == kAngle) && event->m_dispid == kValueEditChanged) {
        OnNumberTyped(static_cast<int>(id));
    } else {
        return CQxDialog::OnCmdMsg(id, code, extra, info);
    }
    event->m_result = TRUE;
    return TRUE;
}

void CGradationPatternEditDialog::OnNumberTyped(int id) {
    // The upper limit is 359 for the angle and 100 for the centre, a percentage-like range shared
    // by x and y.
    const int value = qn::color::ClampByDigitsInclusive(Number(id), id == kAngle ? 359 : 100);
    // The box is corrected first, so that it and the preview show the same number.
    SetNumber(id, value);
    CItemProxy<CColorControlProxy> edit(m_hWnd, kEdit);
    if (id == kX)
        edit.SetShortProp3(static_cast<short>(value));
    else if (id == kY)
        edit.SetShortProp4(static_cast<short>(value));
    else
        edit.SetShortProp6(static_cast<short>(value));
}

void CGradationPatternEditDialog::OnOK() {
    const int checked = GetRadioGroupIndexOfWindows(::GetDlgItem(m_hWnd, kFirstShape));
    m_gradation.SetType(checked + 1);
    CItemProxy<CColorControlProxy> edit(m_hWnd, kEdit);
    // Centre and angle are read from the preview, not from the boxes; OnNumberTyped and the events
    // have kept the two in step.
    m_gradation.SetPointX(edit.GetShortProp3());
    m_gradation.SetPointY(edit.GetShortProp4());
    m_gradation.SetAngle(edit.GetShortProp6());
    if (m_mode != kInMemory) {
        CxqnGradationTable stored;
        // The store is loaded again, not reused from OnInitDialog, so changes saved while the
        // dialog was open are kept.
        qn::color::LoadGradationTable(&stored);
        if (m_mode == kAppend)
            stored.AddCopy(m_gradation);
        else if (CxqnGradation* target = stored.GetAt(m_index - 1))
            target->Copy(m_gradation);
        qn::color::SaveGradationTable(&stored);
    }
    // The base call closes the dialog, so it comes after the reading of the controls and the
    // saving.
    CQxDialog::OnOK();
}

namespace {

// The dialog prepared from the grid: its selection, colours and course.
INT_PTR RunFromGrid(CQxControlProxy& grid, CFwWnd* parent, int index, CGradationPatternEditDialog::Mode mode,
                    CxqnGradation& result) {
    CGradationPatternEditDialog dialog(parent);
    dialog.SetIndex(index);
    dialog.SetMode(mode);
    long start = 0, end = 0;
    grid.GetProperty(4, VT_I4, &start);
    grid.GetProperty(5, VT_I4, &end);
    dialog.SetColors(static_cast<COLORREF>(start), static_cast<COLORREF>(end));
    // Without a course from the grid the dialog keeps its default one.
    if (auto* course = static_cast<const qn::color::CQxTransitionColorTable*>(grid.GetRefProp7()))
        dialog.SetCourse(*course);
    const INT_PTR answer = dialog.DoModal();
    // Filled in on cancel as well, so callers must look at the answer before using it.
    result = dialog.Gradation();
    return answer;
}

// The grid's 1-based selection, or 0 for none; table access needs it less 1.
long SelectedGradation(CQxControlProxy& grid) {
    long index = 0;
    grid.GetProperty(3, VT_I4, &index);
    return index;
}

CxqnGradationTable* GridTable(CQxControlProxy& grid) { return static_cast<CxqnGradationTable*>(grid.GetRefProp6()); }

void RefreshAndSave(CQxControlProxy& grid, CxqnGradationTable* table) {
    grid.InvokeRefresh();
    qn::color::SaveGradationTable(table);
}

}  // namespace

INT_PTR AddGradation(CQxControlProxy& grid, CFwWnd* parent) {
    CxqnGradation result;
    const INT_PTR answer = RunFromGrid(grid, parent, static_cast<int>(SelectedGradation(grid)),
                                       CGradationPatternEditDialog::kAppend, result);
    if (answer == IDOK) {
        if (CxqnGradationTable* table = GridTable(grid)) {
            table->AddCopy(result);
            // The dialog has already appended the pattern to the store. This later save is of the
            // grid's table, which has now received the same pattern.
            RefreshAndSave(grid, table);
        }
    }
    return answer;
}

INT_PTR EditGradationAt(CQxControlProxy& grid, CFwWnd* parent) {
    const long index = SelectedGradation(grid);
    // Nothing is selected, so no dialog opens and the caller sees a cancel.
    if (index == 0)
        return IDCANCEL;
    CxqnGradation result;
    const INT_PTR answer =
        RunFromGrid(grid, parent, static_cast<int>(index), CGradationPatternEditDialog::kReplace, result);
    if (answer == IDOK) {
        CxqnGradationTable* table = GridTable(grid);
        // Both a grid without a table and an index past its end leave the grid unchanged and skip
        // the save.
        if (CxqnGradation* target = table ? table->GetAt(static_cast<int>(index) - 1) : nullptr) {
            target->Copy(result);
            RefreshAndSave(grid, table);
        }
    }
    return answer;
}

void DeleteGradation(CQxControlProxy& grid) {
    const long index = SelectedGradation(grid);
    // The selection is tested first, so the question is asked just when there is something to
    // delete.
    if (index == 0 || AskMessageCode(kAskDelete) != kAnswerYes)
        return;
    if (CxqnGradationTable* table = GridTable(grid)) {
        table->RemoveAt(static_cast<int>(index) - 1);
        RefreshAndSave(grid, table);
    }
}
