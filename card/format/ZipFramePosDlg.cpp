/*
 * Corrects where the postal-code boxes are printed, from the check of the card's paper to the
 * frames moved on the card. RunZipFrameCorrection turns some envelopes away before a window opens,
 * then runs the dialog. OnInit fills m_start with each side's boxes, which the pages get through
 * StartPositions; OnOk reads the changed pages back, checks them and leaves the results in
 * m_result and m_changed. The document is written only after DoModal returns IDOK. An envelope has
 * the addressee's page only, and the window of its sender page is never created.
 */
#include "card/format/ZipFramePosDlg.h"

#include <commctrl.h>

#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/PaperClass.h"
#include "card/UndoGroupScope.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The postal-code frame of each side.
constexpr int kFrameType[2] = {0, 4};

// The start values: the paper's boxes, placed where the side's frame is on
// this card (a frame still to be placed keeps the paper's place).
BoxPositions StartOnCard(PCXDOC document, int side, const BoxPositions& paper, const RECT& face) {
    // Only the first two values, the frame's place, come from the card; the rest stay as the paper
    // gives them. Without a frame or document data the paper's values go back whole.
    BoxPositions start = paper;
    const int area = FindAreaOfType(document, kFrameType[side]);
    const PcxAreaRecord* frame = area >= 0 ? PCX_GetAreaData(document, area) : nullptr;
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!frame || !data || frame->rect.left < 0)
        return start;
    // The dialog shows places on the card, beside an envelope's opened flap.
    const PcxRect rect = RemoveEnvelopeOffset(*data, frame->rect);
    // With direction 3 the axes change places: the first value is the frame's top, the second the
    // distance of its right edge from the bottom of the face. With face.bottom 14800 and
    // rect.right 14000 the second value is 800.
    if (data->documentDirection == 3) {
        start.values[0] = rect.top;
        start.values[1] = face.bottom - rect.right;
    } else {
        start.values[0] = rect.left;
        start.values[1] = rect.top;
    }
    return start;
}

}  // namespace

CZipFramePosDlg::CZipFramePosDlg(PCXDOC document)
    : CFormatDialog(kTemplateId, kTab), m_document(document), m_addressee(this), m_sender(this) {}

CBoxPositionPage& CZipFramePosDlg::Page(int side) {
    if (side == kSenderBoxes)
        return m_sender;
    return m_addressee;
}

bool CZipFramePosDlg::OnInit() {
    m_data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    // Without a document there is no engine error to ask for, so a fixed code is given.
    if (!m_data) {
        Fail(m_document ? PCX_GetLastError(m_document) : kNoPostalBoxes);
        return false;
    }
    const std::u16string category = PaperDictionaryText(m_document, 0);
    if (!PaperHasPostalBoxes(category)) {
        Fail(kNoPostalBoxes);
        return false;
    }
    m_envelope = category == u"封筒";
    m_face = GetCardFace(*m_data);
    for (int side : {kAddresseeBoxes, kSenderBoxes}) {
        if (side == kSenderBoxes && m_envelope)
            continue;
        BoxPositions paper;
        if (!GetBoxPositions(m_document, side, paper)) {
            const std::uint32_t code = PCX_GetLastError(m_document);
            // The engine can have no error set here; a code of 0 would tell the user nothing.
            Fail(code ? code : kNoPostalBoxes);
            return false;
        }
        m_start[side] = StartOnCard(m_document, side, paper, m_face);
    }
    const std::u16string name = PaperDictionaryText(m_document, 1);
    ::SetDlgItemTextW(m_window, kPaperName, reinterpret_cast<const wchar_t*>(name.c_str()));
    InsertTabs(::GetDlgItem(m_window, kTab), {L"宛先", L"差出人"});
    m_addressee.Create(m_window);
    if (!m_envelope)
        m_sender.Create(m_window);
    OnTab(0);
    return true;
}

void CZipFramePosDlg::OnTab(int index) {
    // An envelope's sender side has no boxes of its own to correct.
    if (index == kSenderBoxes && m_envelope)
        index = kAddresseeBoxes;
    m_shown = index;
    ShowTabPage(m_window, kTab, {&m_addressee, &m_sender}, index);
}

// Called while the dialog is open, so the error is shown at once instead of going through Fail as
// in OnInit.
bool CZipFramePosDlg::DefaultPositions(int side, BoxPositions& out) {
    if (GetDefaultBoxPositions(m_document, side, out))
        return true;
    const std::uint32_t code = PCX_GetLastError(m_document);
    ShowErrorCode(code ? code : kNoPostalBoxes);
    return false;
}

// Works in two passes: each changed side is checked before the first is saved, so a sender's side
// that does not fit leaves the addressee's profile and result untouched as well. After a failure
// the dialog stays open on the tab concerned.
void CZipFramePosDlg::OnOk() {
    BoxPositions read[2];
    for (int side : {kAddresseeBoxes, kSenderBoxes}) {
        CBoxPositionPage& page = Page(side);
        if (!page.Window() || !page.Changed())
            continue;
        if (!page.ReadValues(read[side]) || !CheckZipFrameFits(read[side], m_data->postalBoxCount, m_face)) {
            OnTab(side);
            ShowErrorCode(kDoesNotFit);
            return;
        }
    }
    for (int side : {kAddresseeBoxes, kSenderBoxes}) {
        CBoxPositionPage& page = Page(side);
        if (!page.Window())
            continue;
        page.SaveProfile();
        // Only a changed side was read in the first pass; for the other, read holds nothing from
        // its page.
        if (page.Changed()) {
            m_changed[side] = true;
            m_result[side] = read[side];
        }
    }
    Finish(IDOK);
}

void RunZipFrameCorrection(PCXDOC document, HWND owner, const std::function<void(std::uint32_t)>& report) {
    if (!document || !PCX_GetDocumentData(document))
        return;
    if (const wchar_t* const* sides = EnvelopeCorrectionRefusal(document)) {
        const QxMessageInsert inserts[3] = {{CString("PLACE01"), CString(sides[0])},
                                            {CString("PLACE02"), CString(sides[1])},
                                            {CString("PLACE03"), CString(sides[2])}};
        ShowErrorCode(CZipFramePosDlg::kSidewaysEnvelope, inserts);
        return;
    }
    CZipFramePosDlg dialog(document);
    const INT_PTR result = dialog.DoModal(owner);
    // A start that failed in OnInit comes out here, and its code goes to report.
    if (result == CFormatDialog::kPendingError) {
        report(dialog.PendingError());
        return;
    }
    if (result != IDOK)
        return;
    for (int side : {kAddresseeBoxes, kSenderBoxes}) {
        if (!dialog.Changed(side))
            continue;
        if (!SetBoxPositions(document, side, dialog.Positions(side))) {
            report(PCX_GetLastError(document));
            return;
        }
        const int area = FindAreaOfType(document, kFrameType[side]);
        // The paper's correction is already written; a card without this side's frame has nothing
        // to move.
        if (area < 0)
            continue;
        CUndoGroupScope group(document);
        PcxAreaRecord* frame = PCX_GetAreaData(document, area);
        if (!frame) {
            report(PCX_GetLastError(document));
            continue;
        }
        // The engine places a frame without a left edge on the paper's boxes.
        frame->rect.left = -1;
        if (!CCardDocument::LayoutArea(document, area))
            report(PCX_GetLastError(document));
    }
}
