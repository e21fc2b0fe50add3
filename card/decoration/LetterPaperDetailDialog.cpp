/*
 * Edits three letter-paper settings directly in the working model and calls the changed callback
 * after each change. OnInit saves their values, and OnCancel writes those back and calls the
 * callback again. The shift is read when its field loses focus or on OK, through TakeShift.
 */
#include "card/decoration/LetterPaperDetailDialog.h"

#include <utility>

#include "card/decoration/LengthRowFields.h"

using namespace decoration;

namespace {
constexpr LengthRowIds kShiftRow{CLetterPaperDetailDialog::kShift, CLetterPaperDetailDialog::kShiftMinimum,
                                 CLetterPaperDetailDialog::kShiftMaximum};
}  // namespace

CLetterPaperDetailDialog::CLetterPaperDetailDialog(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatDialog(kTemplateId, 0, 0), m_model(model), m_changed(std::move(changed)) {}

CLetterPaperDetailDialog::~CLetterPaperDetailDialog() { Close(); }

bool CLetterPaperDetailDialog::OnInit() {
    const CLetterPaperData& paper = m_model.working.letterPaper;
    m_savedAtMargins = paper.borderIsMargin;
    m_savedTopLine = paper.topLine;
    m_savedShift = paper.position;
    Check(m_window, kTopLine, paper.topLine);
    Check(m_window, kAtMargins, paper.borderIsMargin);
    ShowShift(true);
    return true;
}

void CLetterPaperDetailDialog::ShowShift(bool withField) {
    ShowLengthRow(m_window, kShiftRow, ShiftRow(m_model.working), withField);
}

bool CLetterPaperDetailDialog::TakeShift() {
    std::int32_t shift = 0;
    const bool changed = ReadLengthRow(m_window, kShiftRow, ShiftRow(m_model.working), shift);
    if (changed)
        m_model.working.letterPaper.position = shift;
    // Runs even when nothing changed, so text that is no number or lies outside the range is
    // replaced by the value in force.
    ShowShift(true);
    return changed;
}

bool CLetterPaperDetailDialog::OnControl(int id, int code) {
    CLetterPaperData& paper = m_model.working.letterPaper;
    if (id == kTopLine && code == BN_CLICKED) {
        // The top line's room goes before the top line changes.
        m_model.ClearTopLineMargin();
        paper.topLine = Checked(m_window, kTopLine);
    } else if (id == kAtMargins && code == BN_CLICKED) {
        paper.borderIsMargin = Checked(m_window, kAtMargins);
    } else if (id == kShift && code == EN_KILLFOCUS) {
        // The command is handled, but an unchanged shift needs no callback.
        if (!TakeShift())
            return true;
    } else {
        return false;
    }
    if (m_changed)
        m_changed();
    return true;
}

void CLetterPaperDetailDialog::OnOk() {
    // Enter in the field: its value counts as left.
    if (TakeShift() && m_changed)
        m_changed();
    Finish(IDOK);
}

void CLetterPaperDetailDialog::OnCancel() {
    CLetterPaperData& paper = m_model.working.letterPaper;
    // The model already holds the edits, so closing alone would keep them.
    paper.borderIsMargin = m_savedAtMargins;
    paper.topLine = m_savedTopLine;
    paper.position = m_savedShift;
    if (m_changed)
        m_changed();
    Finish(IDCANCEL);
}
