/*
 * Routes the card window's update hints and address-side commands. A record change normally goes
 * to the binding for the card on screen; while the print panel prints two sides, it fills the
 * panel's two chosen documents instead. Commands run their dialogs on the active document.
 * InstallAddresseeSide stores the sender that views made later through MakeAddresseeSide receive.
 */
#include "card/format/AddresseeSideView.h"

#include "card/CardDocument.h"
#include "card/UndoStorageLock.h"
#include "card/PrintPanelSheets.h"
#include "card/format/AddresseeLayoutDialog.h"
#include "card/format/FormatCommand.h"
#include "card/format/NumberConversionDialog.h"
#include "card/format/SenderLayoutDialog.h"
#include "card/format/ZipFramePosDlg.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Zero counts as success and shows nothing, so a result can be passed on without testing it first.
void ReportCode(std::uint32_t code) {
    if (code)
        ShowErrorCode(code);
}

// Not owned. It is kept here because the maker's signature has no place for a sender; views
// already made keep the one they were given.
const ISenderSource* g_sender = nullptr;

std::unique_ptr<IAddresseeSide> MakeAddresseeSide(CCardDocument& cards) {
    return std::make_unique<CAddresseeSideView>(cards, g_sender);
}

}  // namespace

// The binding receives the address of m_items, so m_items must stay declared before m_binding:
// members are built in that order and destroyed in reverse.
CAddresseeSideView::CAddresseeSideView(CCardDocument& cards, const ISenderSource* sender)
    : m_cards(cards), m_binding(&cards, sender, &ReportCode, &m_items) {}

void CAddresseeSideView::FillPrintPanelSide(IPrintPanelSheets& panel, int side) {
    // A negative index means that no document is chosen for this side, and the side is then left
    // alone.
    const int index = panel.ChosenDocument(side);
    PCXDOC document = index >= 0 ? m_cards.GetDoc(index) : nullptr;
    if (!document)
        return;
    // Filling from the record is never an edit of the chosen card.
    const CKeepModifiedState keep(document);
    // Both guards live to the end of the function, so they span the fill and the SideFilled call.
    const CUndoStorageLock undo(document);
    m_binding.FillFromRecord(-1, true, index);
    panel.SideFilled(side);
}

void CAddresseeSideView::OnUpdate(int hint, const CUpdateHint* data) {
    IPrintPanelSheets* panel = GetPrintPanelSheets();
    // With one side the panel prints the card on screen, which follows the record as always.
    const bool printing = panel && panel->IsTwoSidedActive();
    // Panel hints end in this block even when two-sided printing is off. Record and destination
    // hints are caught only while it is on, and otherwise fall through to the binding.
    if (hint == kHintPrintPanelChanged || hint == kHintPrintPanelSideChosen ||
        (printing && (hint == kHintRecordChanged || hint == kHintDestinationChanged))) {
        if (!printing)
            return;
        // Only the side named in data is filled again; missing data or an index other than 0 or 1
        // does nothing.
        if (hint == kHintPrintPanelSideChosen) {
            if (data && (data->index == 0 || data->index == 1))
                FillPrintPanelSide(*panel, data->index);
            return;
        }
        FillPrintPanelSide(*panel, 0);
        FillPrintPanelSide(*panel, 1);
        return;
    }
    // The sheet's flag is raised before the binding acts on the hint. Other hints pass on without
    // touching it.
    if (hint == kHintRecordChanged || hint == kHintDestinationChanged || hint == kHintOneItemChanged ||
        hint == kHintItemPairChanged)
        if (CCardSheet* sheet = m_cards.GetActiveSheet())
            sheet->m_addresseePreview = true;
    m_binding.OnUpdate(hint, data);
}

int CAddresseeSideView::ShowRecord(int record, int documentIndex) {
    return m_binding.FillFromRecord(record, true, documentIndex);
}

// With no active document the result is 0, the same value ReportCode takes as no error.
std::uint32_t CAddresseeSideView::RefreshItemLabels(bool relayout, bool makeFrames) {
    PCXDOC document = m_cards.GetActiveDoc();
    if (!document)
        return 0;
    // The labels follow the sender; writing them is never an edit of the card.
    const CKeepModifiedState keep(document);
    const CUndoStorageLock undo(document);
    return m_binding.RefreshItemLabels(relayout, makeFrames);
}

bool CAddresseeSideView::OnCommand(UINT id, HWND owner) {
    PCXDOC document = m_cards.GetActiveDoc();
    switch (id) {
    case ID_宛先_差出人の数字変換設定: {
        CNumberConversionDialog dialog(document, &ReportCode);
        RunFormatCommand(document, dialog, owner, &ReportCode);
        return true;
    }
    case ID_宛先のレイアウト: {
        // The callback goes through OnUpdate instead of the binding, so a layout change is
        // refilled just like a record change, including the two-sided case.
        CAddresseeLayoutDialog dialog(document, [this] { OnUpdate(kHintRecordChanged, nullptr); });
        RunFormatCommand(document, dialog, owner, &ReportCode, [document](bool open) {
            SetLayoutDialogOpen(document, {kAddresseeLayoutValue, {1, 2}}, open, &ReportCode);
        });
        return true;
    }
    case ID_差出人のレイアウト: {
        CSenderLayoutDialog dialog(document);
        RunFormatCommand(document, dialog, owner, &ReportCode, [document](bool open) {
            SetLayoutDialogOpen(document, {kSenderLayoutValue, {3}}, open, &ReportCode);
        });
        return true;
    }
    case ID_郵便番号枠位置微調整:
        RunZipFrameCorrection(document, owner, &ReportCode);
        return true;
    default: return false;
    }
}

// The sender is stored before the maker is handed over, so the first view made already gets it.
void InstallAddresseeSide(const ISenderSource* sender) {
    g_sender = sender;
    SetCardSenderSource(sender);
    SetAddresseeSideMaker(&MakeAddresseeSide);
}
