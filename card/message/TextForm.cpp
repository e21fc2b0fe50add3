/*
 * Connects the text panel with the card: it picks the text frame whose text the panel shows and
 * passes the program's requests on to the panel. LoadTextArea is the centre; OnShownAgain and
 * ReloadSelectedText call it with the first selected text frame, and other callers reach it
 * through ISelectionScreen. The form keeps no text of its own, and as the panel may not exist yet,
 * each method that uses it tests Panel() first.
 */
#include "card/message/TextForm.h"

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/LayoutDataHelpers.h"
#include "services/content/PartsLibraryManager.h"
#include "framework/FwFrameWnd.h"

namespace {
// The parts list shows the message side's parts while the screen is up.
constexpr std::uint32_t kMessagePartsAttribute = 7;

PCXDOC ActiveDocument() {
    CCardDocument* cards = GetCardDocument();
    return cards ? cards->GetActiveDoc() : nullptr;
}

// The first selected text frame in area order, -1 for none.
int FirstSelectedTextArea(PCXDOC document) {
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i) {
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (record && record->areaType == 6 && PCX_IsSelected(document, i))
            return i;
    }
    return -1;
}
}  // namespace

FW_IMPLEMENT_DYNCREATE(CHeronBunmenBunsyouForm, CPanelForm)

void InstallTextScreen() {
    CScreenManager::RegisterPaneClass(CScreenManager::kTextScreenPane, FW_RUNTIME_CLASS(CHeronBunmenBunsyouForm));
}

CHeronBunmenBunsyouForm::CHeronBunmenBunsyouForm() : CPanelForm(CTextPanel::kTemplateId) {}

// Panel() casts to CTextPanel without a check, so the panel made here must stay of that type.
std::unique_ptr<CW2Dialog> CHeronBunmenBunsyouForm::MakePanel() { return std::make_unique<CTextPanel>(); }

// The parts attribute is set before the document is looked for, so the parts list changes over
// even when no card is open.
LRESULT CHeronBunmenBunsyouForm::OnShownAgain() {
    CTextPanel* panel = Panel();
    if (!panel)
        return 1;
    panel->UpdateControls();
    if (CPartsLibraryManager* libraries = ProgramPartsLibraries())
        libraries->SetAttribute(kMessagePartsAttribute);
    PCXDOC document = ActiveDocument();
    if (!document)
        return 1;
    LoadTextArea(document, FirstSelectedTextArea(document), true);
    return 1;
}

void CHeronBunmenBunsyouForm::FocusBox() {
    CTextPanel* panel = Panel();
    if (!panel || !panel->TextBox())
        return;
    // The card window comes to the front before the box takes the keys.
    if (CFwFrameWnd* frame = GetParentFrameWnd())
        if (frame->GetActiveView() != this)
            frame->SetActiveView(this);
    ::SetFocus(panel->TextBox());
}

// Three cases: a readable area gives its text and direction; no such area but a text frame
// selected empties the box and still takes the focus; otherwise the box is emptied and the focus
// stays where it is. The direction buttons change only in the first case.
int CHeronBunmenBunsyouForm::LoadTextArea(PCXDOC document, int area, bool focus) {
    CTextPanel* panel = Panel();
    if (!panel)
        return 0;
    const PcxAreaRecord* record = document && area >= 0 ? PCX_GetAreaData(document, area) : nullptr;
    if (record) {
        if (focus)
            FocusBox();
        // While the panel writes its own text to the card, a reload must not replace the text and
        // selection the user is working with.
        if (!panel->IsEchoSuppressed())
            panel->SetBoxText(WideBufferText(record->frameText), focus);
        ShowTextDirection(record->writingDirection);
    } else if (document && IsAreaTypeSelected(document, 6)) {
        if (focus)
            FocusBox();
        if (!panel->IsEchoSuppressed())
            panel->SetBoxText(L"", false);
    } else {
        panel->SetBoxText(L"", false);
    }
    return panel->UpdateControls() ? 1 : 0;
}

void CHeronBunmenBunsyouForm::ShowTextDirection(int direction) {
    if (CTextPanel* panel = Panel())
        panel->ShowDirection(direction);
}

// The document passed in is not used; UpdateControls looks up the active one itself.
void CHeronBunmenBunsyouForm::RefreshFromDocument(PCXDOC) {
    if (CTextPanel* panel = Panel())
        panel->UpdateControls();
}

int CHeronBunmenBunsyouForm::AddTextFrame() {
    CTextPanel* panel = Panel();
    return panel ? panel->AddTextFrame() : -1;
}

void CHeronBunmenBunsyouForm::ReloadSelectedText() {
    PCXDOC document = ActiveDocument();
    LoadTextArea(document, FirstSelectedTextArea(document), true);
}

void CHeronBunmenBunsyouForm::WritePendingText() {
    if (CTextPanel* panel = Panel())
        panel->WritePending();
}

void CHeronBunmenBunsyouForm::OnScreenChange(int event, std::intptr_t) {
    if (event != kDirectionHint)
        return;
    PCXDOC document = ActiveDocument();
    int index = -1;
    // FindSelectedArea must return 0 before index is used, and an area other than a text frame
    // leaves the direction buttons alone.
    if (document && FindSelectedArea(document, index) == 0)
        if (const PcxAreaRecord* record = PCX_GetAreaData(document, index); record && record->areaType == 6)
            ShowTextDirection(CAreaRef(document, index).GetDirection());
}
