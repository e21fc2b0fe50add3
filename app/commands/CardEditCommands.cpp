/*
 * Carries out the card editing commands on the active card. Handlers mostly follow one path:
 * ActiveDocument finds the card, a card function makes the change, ReportPcxError takes its code
 * and RefreshView redraws the sheet. Format dialogs go through RunCardFormatDialog, and two
 * display dialogs through RunDisplayDialog. Cut, copy, paste and delete first go to the sheet
 * view's text editor, since they mean characters while text is being formatted. Where a dialog can
 * be cancelled after the card was touched, the handler saves the edit and backup flags beforehand
 * and puts them back.
 */
#include "app/commands/CardEditCommands.h"

#include "app/commands/AutoLayoutCommand.h"

#include <optional>

#include "card/AreaSelection.h"
#include "card/BarcodeFormatDialog.h"
#include "card/CardDocument.h"
#include "card/CardEditCommandIds.h"
#include "card/CardEngineEvents.h"
#include "card/CardFileDialogs.h"
#include "card/CardPane.h"
#include "card/PcxErrorReport.h"
#include "card/CardSheetView.h"
#include "card/CardStartValues.h"
#include "card/CardZoom.h"
#include "card/CustomerBarcodeFrame.h"
#include "card/FrameEditing.h"
#include "card/FrameSettingsCommand.h"
#include "card/GridDialog.h"
#include "card/NumericPositionDialog.h"
#include "card/format/InsertFieldDialog.h"
#include "card/design/SenderFrame.h"
#include "services/commands/CmdStateBatch.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenManager.h"
#include "card/ScreenDisplayDialog.h"
#include "card/InsertedItemText.h"
#include "card/PaperOrientation.h"
#include "card/PictureInsertion.h"
#include "card/PictureTurning.h"
#include "card/ScopedWaitCursor.h"
#include "card/StampFrame.h"
#include "card/design/StandardLayout.h"
#include "card/StampProfile.h"
#include "card/StampSettingsSet.h"
#include "address/card/CardChoiceProfile.h"
#include "address/card/CardTmplHitokotoGamen.h"
#include "card/AddresseeSide.h"
#include "card/design/UpdateHint.h"
#include "services/records/GreetingFrameLink.h"
#include "card/UndoGroupScope.h"
#include "card/TextFrameFormat.h"
#include "card/UndoStorageLock.h"
#include "card/TrimmingDialog.h"
#include "card/ZoomMoveDialog.h"
#include "card/ole/FixedObjectClasses.h"
#include "uilib/ole/OleConvertDialog.h"
#include "uilib/ole/QxOCXUIItem.h"
#include "card/ole/InsertObjectDialog.h"
#include "card/ole/ObjectFrameInsertion.h"
#include "card/format/FormatCommand.h"
#include "card/decoration/FrameDecorationDialog.h"
#include "card/decoration/FrameMarginDialog.h"
#include "card/format/StampSettingsDialog.h"
#include "card/format/TextFrameFormatDialog.h"
#include "card/format/FontSettingsDialog.h"
#include "card/message/picture/IllustForm.h"
#include "services/phrases/SampleSentenceDialog.h"
#include "services/content/PartsLibraryManager.h"
#include "app/frame/MainFrame.h"
#include "framework/FwMenu.h"
#include "services/commands/CommandHost.h"
#include "services/content/OperationSounds.h"
#include "services/panes/TextScreen.h"
#include "services/settings/UserSettings.h"
#include "commands/CommandIds.h"
#include "imageviewer/ImageViewer.h"
#include "layout/win/CardView.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "filer/FileDialogs.h"

namespace {

constexpr std::uint32_t kNoCardDocument = 0x0F800001;
constexpr std::uint32_t kNoProgramFolder = 0x0F801113;
constexpr std::uint32_t kFitsFrameSize = 0x0F801180;
constexpr std::uint32_t kConnectedFont = 0x0F801181;
constexpr std::uint32_t kAskClearCharFormat = 0x0F801196;
constexpr UINT kDisplayMenuId = 691;

// The sheet view's own text commands while characters are formatted.
using qn::pcx::kTextCopy;
using qn::pcx::kTextCut;
using qn::pcx::kTextDelete;
using qn::pcx::kTextPaste;

// The command state of the addressee's postal code shown; address and name follow.
constexpr std::uint32_t kAddresseeKeyShown = 0x0F800062;

// Frames whose text has a writing direction.
bool HasTextDirection(int type) { return (type >= 0 && type <= 4) || type == 6 || type == 9 || type == 10; }

// The basis of the menu's alignment: the printable area while the user
// keeps frames inside the margins, else the paper.
int MenuAlignBasis() {
    // Without a main window or its settings the paper is the basis, the same as with the margin
    // limit off.
    CMainFrame* frame = GetMainFrame();
    CUserSettings* settings = frame ? frame->GetUserSettings() : nullptr;
    return settings && settings->GetLimitMargin() ? kBasisPrintable : kBasisPaper;
}

// Frame lines stay drawn while the paper-dependent commands are off.
bool FrameLinesForcedNow() {
    CMainFrame* frame = GetMainFrame();
    return frame && AreFrameLinesForced(&frame->GetCmdStatus());
}

// Does nothing without a main window or its settings, so handlers can call it without checking
// either.
void PlaySound(int id) {
    CMainFrame* frame = GetMainFrame();
    if (CUserSettings* settings = frame ? frame->GetUserSettings() : nullptr)
        PlayOperationSound(*settings, id);
}

// A format dialog over the card, owned by the main window; its errors shown.
INT_PTR RunCardFormatDialog(PCXDOC document, CFormatDialog& dialog) {
    CMainFrame* frame = GetMainFrame();
    return RunFormatCommand(document, dialog, frame ? frame->m_hWnd : nullptr, [](std::uint32_t code) { ShowErrorCode(code); });
}

}  // namespace

// The command table expands this once per row into a range entry. A range entry passes the id on,
// which is why every handler takes a UINT even when it ignores it, and why one handler can serve a
// run of neighbouring ids.
#define CARD_EDIT_COMMAND_ENTRY(first, last, handler) FW_ON_COMMAND_RANGE(first, last, handler)
FW_BEGIN_MESSAGE_MAP(CCardEditCommands, CFwCmdTarget)
    CARD_EDIT_COMMANDS(CARD_EDIT_COMMAND_ENTRY)
    FW_ON_UPDATE_COMMAND_UI_RANGE(ID_DoVerb1, ID_オブジェクトの変換, OnUpdateObjectVerbMenu)
FW_END_MESSAGE_MAP()

void InstallCardEditCommands() {
    // Registered by address as the card command target, so it must live until the program ends;
    // hence static.
    static CCardEditCommands commands;
    InstallCardCommandTarget(&commands);
    SetCardMenuFactsSource(&CCardEditCommands::MenuFacts);
}

// With report set, a missing card is shown as an error; otherwise the caller gets null and ends
// quietly. It asks for the card document directly, without looking at the frame's mode.
PCXDOC CCardEditCommands::ActiveDocument(bool report) {
    CCardDocument* cards = GetCardDocument();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    if (!document && report)
        ShowErrorCode(kNoCardDocument);
    return document;
}

namespace {
constexpr std::uint32_t kGreetingNoCard = 0x0F80000A;
}  // namespace

void CCardEditCommands::RefreshView() {
    if (CCardDocument* cards = GetCardDocument())
        RefreshCardSheetView(cards->GetCurrentSheetView());
}

// True means the sheet view's text editor has been given the command and the caller must leave the
// frames alone. Without this step, Delete pressed while characters are being formatted would
// remove the whole frame. It is false without a view or outside character formatting.
bool CCardEditCommands::SentToTextEditor(PCXDOC document, UINT textCommand) {
    CCardDocument* cards = GetCardDocument();
    HWND view = cards ? cards->GetCurrentSheetView() : nullptr;
    if (!view || !PCX_GetCharacterFormatMode(document))
        return false;
    ::SendMessageW(view, WM_COMMAND, textCommand, 0);
    return true;
}

void CCardEditCommands::OnCut(UINT) {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextCut)) {
        const std::uint32_t code = CutSelectedFrames(document);
        // The sound tells of a cut that worked, so it plays on code 0 alone; the code is handed on
        // either way.
        if (code == 0)
            PlaySound(9);
        ReportPcxError(code);
    }
}

void CCardEditCommands::OnCopy(UINT) {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextCopy))
        ReportPcxError(CopySelectedFrames(document));
}

void CCardEditCommands::OnPaste(UINT) {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextPaste))
        ReportPcxError(PasteFrames(document));
}

void CCardEditCommands::OnDelete(UINT) {
    if (PCXDOC document = ActiveDocument(); document && !SentToTextEditor(document, kTextDelete)) {
        const std::uint32_t code = DeleteSelectedFrames(document);
        if (code == 0)
            PlaySound(9);
        ReportPcxError(code);
    }
}

void CCardEditCommands::OnSelectAll(UINT) {
    if (CCardPane* pane = GetCardFrameObject(false))
        pane->SelectAllFrames();
}

void CCardEditCommands::OnRestoreSize(UINT id) {
    if (PCXDOC document = ActiveDocument())
        ReportPcxError(RestoreFrameSize(document, id == ID_等比に戻す));
}

void CCardEditCommands::OnZOrder(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    // The ids form two runs. Those from ID_枠最上へ give 0 upwards, those from ID_枠を背景の前へ give 4
    // upwards, so the id after that one gives 5. The second run must have the higher numbers for
    // the comparison to tell them apart.
    const int operation = id >= ID_枠を背景の前へ ? 4 + static_cast<int>(id - ID_枠を背景の前へ)
                                               : static_cast<int>(id - ID_枠最上へ);
    ReportPcxError(ChangeFrameZOrder(document, operation));
    // Operations 4 and 5 move the frame across the background, which the pane shows for the
    // selection, so it is told to look again. For the others pane is null and nothing more
    // happens.
    if (CCardPane* pane = operation >= 4 ? GetCardFrameObject(false) : nullptr)
        pane->HandleSelection();
}

void CCardEditCommands::OnBackgroundToggle(UINT) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    // Operation 4 brings the frame in front of the background and 5 puts it behind, so the present
    // state picks the opposite.
    ReportPcxError(ChangeFrameZOrder(document, IsFrameBehindBackground(document, -1) ? 4 : 5));
    // The toggle's pressed look follows the frame.
    if (CCardPane* pane = GetCardFrameObject(false))
        pane->HandleSelection();
}

void CCardEditCommands::OnAlign(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    // The first id gives edge 1. Edges 1 and 2 are the two centrings; from 3 on the basis follows
    // the user's margin setting.
    const int edge = 1 + static_cast<int>(id - ID_枠を上下中央に配置);
    // Centring always takes the paper.
    ReportPcxError(AlignSelectedFrames(document, edge, edge <= 2 ? kBasisPaper : MenuAlignBasis()));
}

void CCardEditCommands::OnMatchSize(UINT id) {
    // Whole area is 0 and paper width is 2; the one command left gives 1. The basis is the
    // printable area or the paper, as for the alignment commands.
    if (PCXDOC document = ActiveDocument())
        ReportPcxError(MatchSelectedFrameSizes(document, id == ID_枠を全面に配置 ? 0 : id == ID_枠を用紙幅にあわせる ? 2 : 1,
                                       MenuAlignBasis()));
}

// Gathers what the menu shows about the card. Without a document the defaults are returned, and
// the text direction keeps its default unless the selected frame is of a type that has one.
CardMenuFacts CCardEditCommands::MenuFacts() {
    CardMenuFacts facts;
    PCXDOC document = ActiveDocument();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return facts;
    facts.printImage = data->viewKind == 2;
    PcxAreaRecord* selected = nullptr;
    int index = -1;
    if (GetSelectedAreaData(document, selected, index) == 0 && HasTextDirection(selected->areaType))
        facts.textDirection = selected->writingDirection;
    return facts;
}

void CCardEditCommands::OnTextDirection(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    PcxAreaRecord* selected = nullptr;
    int index = -1;
    // The single record found here decides for the whole selection: it must have a writing
    // direction, or the command is refused before anything changes.
    if (GetSelectedAreaData(document, selected, index) != 0 || !HasTextDirection(selected->areaType)) {
        ReportPcxError(kNotAllowed);
        return;
    }
    // Two ids name their direction, 1 vertical and 2 horizontal; any other id turns the found
    // frame round. If that frame is vertical (1), the result is 2, and in a mixed selection the
    // frames that are already 2 are skipped below, so all end up alike.
    const int direction = id == ID_縦書きにする ? 1 : id == ID_横書きにする ? 2 : selected->writingDirection == 1 ? 2 : 1;
    // All turned frames form one undo step. When one of them cannot be laid out, the group is
    // cancelled and the handler returns before the direction for new frames is touched.
    CUndoGroupScope group(document);
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        PcxAreaRecord* record = PCX_IsSelected(document, i) ? PCX_GetAreaData(document, i) : nullptr;
        if (!record || !HasTextDirection(record->areaType) || record->writingDirection == direction)
            continue;
        // The record is changed before the layout call, which has to see the new direction.
        record->writingDirection = direction;
        if (!CCardDocument::LayoutArea(document, i)) {
            group.Cancel();
            ReportPcxError(PCX_GetLastError(document));
            return;
        }
    }
    // The next new text frame is written the same way.
    SetNewTextDirection(document, direction);
    // The text screen shows the turned frame.
    if (CMainFrame* frame = GetMainFrame())
        if (frame->GetScreenManager().IsPaneShown(CScreenManager::kTextScreenPane))
            if (ITextScreen* text = FindTextScreen(frame->GetScreenManager()))
                text->ReloadSelectedText();
}

void CCardEditCommands::OnScroll(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    switch (id) {
    case ID_はがきスクロール上: PCX_ScrollUp(document); break;
    case ID_はがきスクロール下: PCX_ScrollDown(document); break;
    case ID_はがきスクロール右: PCX_ScrollRight(document); break;
    // Left has no case of its own: any id of the range that is not up, down or right ends here.
    default: PCX_ScrollLeft(document); break;
    }
}

void CCardEditCommands::OnPrintImageView(UINT) {
    PCXDOC document = ActiveDocument();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return;
    // View kind 2 is the print image, so the command switches to 1 from there and to 2 from any
    // other kind.
    ReportPcxError(SetZoomStep(document, 0, data->viewKind == 2 ? 1 : 2, 0));
    RefreshView();
}

// The new frame is the one the user goes on with: what is typed next goes
// into it, wherever the keyboard was before the command.
int CCardEditCommands::ShowNewFrame(PCXDOC document, int index) {
    // The old selection is dropped first, so that the new frame is the only one selected and later
    // commands and dialogs act on it alone.
    PCX_ReleaseSelect(document);
    PCX_SelectArea(document, index, 1);
    PlaySound(8);
    RefreshView();
    if (CCardDocument* cards = GetCardDocument())
        if (HWND view = cards->GetCurrentSheetView())
            ::SetFocus(view);
    return index;
}

// The frame is added on the text screen, opened first when it is not up, so
// that what is typed next goes into the screen's box and from there into
// the new frame.
int CCardEditCommands::AddTextFrame() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !ActiveDocument(true))
        return -1;
    CScreenManager& screens = frame->GetScreenManager();
    // Sent rather than posted: the screen has to be open by the time FindTextScreen looks for it.
    // If it still cannot be found, no frame is added and the answer is -1.
    if (!screens.IsPaneShown(CScreenManager::kTextScreenPane))
        ::SendMessageW(frame->m_hWnd, WM_COMMAND, ID_文章設定を表示, 0);
    ITextScreen* text = FindTextScreen(screens);
    if (!text)
        return -1;
    const int index = text->AddTextFrame();
    if (index >= 0)
        text->ReloadSelectedText();
    return index;
}

void CCardEditCommands::OnAddTextFrame(UINT) { AddTextFrame(); }

int CCardEditCommands::AddPictureFrame(const std::wstring& path) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return -1;
    int index = -1;
    // A code other than 0 is a failure, and index is of use only after 0. Unlike ShowNewFrame, the
    // steps below neither select the frame nor move the keyboard focus.
    if (const std::uint32_t code = InsertPictureFrameFromFile(document, path, -1, -1, &index)) {
        ReportPcxError(code);
        return -1;
    }
    PlaySound(8);
    RefreshView();
    return index;
}

int CCardEditCommands::AddDefaultPicture() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !ActiveDocument(true))
        return -1;
    const std::wstring path = DefaultPicturePath(GetProgramFolderPath());
    // Checked before the picture screen is opened, so a missing program folder leaves the screens
    // as they were.
    if (path.empty()) {
        ShowMessageCode(kNoProgramFolder);
        return -1;
    }
    const ScopedWaitCursor wait;
    // The picture screen is where the placeholder gets the user's picture.
    if (!frame->GetScreenManager().IsPaneShown(CScreenManager::kPictureScreenPane))
        ::SendMessageW(frame->m_hWnd, WM_COMMAND, ID_イラスト設定を表示, 0);
    return AddPictureFrame(path);
}

void CCardEditCommands::OnAddPicture(UINT) { AddDefaultPicture(); }

void CCardEditCommands::OnRegisterPhotos(UINT) {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    CScreenManager& screens = frame->GetScreenManager();
    if (!screens.IsPaneShown(CScreenManager::kPictureScreenPane))
        ::SendMessageW(frame->m_hWnd, WM_COMMAND, ID_イラスト設定を表示, 0);
    // The cast gives null when the pane is missing or of another type. Each step after it passes
    // that null on, so the request is sent only when the organiser page really has a viewer
    // window.
    auto* form = dynamic_cast<CHeronBunmenIllustForm*>(
        screens.GetSettingScreenPane(CScreenManager::kPictureScreenPane));
    CIllustPanel* panel = form ? form->Panel() : nullptr;
    if (HWND viewer = panel ? panel->SelectOrganiserPage() : nullptr)
        ::SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_REGISTER, 1);
}

int CCardEditCommands::AddCustomerBarcode() {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return -1;
    int index = -1;
    if (const std::uint32_t code = InsertCustomerBarcode(document, index)) {
        ReportPcxError(code);
        return -1;
    }
    CAddressBookItemSource items;
    // Filling comes after inserting because it needs the barcode frame on the card. A failure here
    // is reported, but the frame stays and is still shown and selected.
    if (const std::uint32_t code = UpdateBarcodeFromRecord(document, items))
        ReportPcxError(code);
    return ShowNewFrame(document, index);
}

void CCardEditCommands::OnAddCustomerBarcode(UINT) { AddCustomerBarcode(); }

int CCardEditCommands::AddStamp() {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return -1;
    // Both flags are read before the insertion, so a cancelled stamp can put them back: a card
    // without unsaved changes is still without them afterwards.
    const int edit = PCX_GetEditFlag(document);
    const int backedUp = PCX_GetBackuped(document);
    // A new stamp starts from the stored settings with the sender's texts.
    qn::ctl::StampSettings settings = DefaultStampSettings();
    // The order matters, as each call works on what the one before left in settings: the defaults,
    // then the stored profile, then the faces, then the sender's texts.
    CStampSettingsSet::FillFromProfile(CStampProfile(), settings);
    UseInstalledStampFaces(document, settings);
    LoadStampDefaultTexts(settings, CardSenderSource());
    int index = -1;
    if (const std::uint32_t code = InsertStampControl(document, settings, index)) {
        ReportPcxError(code);
        return -1;
    }
    ShowNewFrame(document, index);
    // The dialog is given the document but no frame index, so ShowNewFrame has to select the stamp
    // before it opens.
    if (RunStampSettings(document) == IDOK)
        return index;
    // Not confirmed: the new stamp goes and the card is as it was.
    {
        // The lock covers the deletion alone and ends with the block, before the flags are
        // restored. The flags come last because the deletion is itself a change to the card.
        CUndoStorageLock lock(document);
        PCX_DeleteArea(document, index);
    }
    PCX_SetEditFlag(document, edit);
    PCX_SetBackuped(document, backedUp);
    RefreshView();
    return -1;
}

// Redraws whatever the answer was and returns it, since AddStamp removes its new stamp unless it
// is IDOK.
INT_PTR CCardEditCommands::RunStampSettings(PCXDOC document) {
    CStampSettingsDialog dialog(document, CardSenderSource());
    const INT_PTR result = RunCardFormatDialog(document, dialog);
    RefreshView();
    return result;
}

void CCardEditCommands::OnAddStamp(UINT) { AddStamp(); }

void CCardEditCommands::OnToggleOrientation(UINT) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    ReportPcxError(TogglePaperOrientation(document, FrameLinesForcedNow()));
    RefreshView();
}

// One handler serves several format commands; the id and the selected frame together choose the
// dialog. The tests run in a fixed order: stamp, address-side frame, free text, barcode. With a
// text frame selected, the barcode command first moves the selection to the card's barcode, then
// passes the stamp, address and text tests by and opens the barcode dialog. Whatever matches
// nothing ends in a beep.
void CCardEditCommands::OnFontFormat(UINT id) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    int index = -1;
    // The index is used only when the lookup returned 0; otherwise selected stays null, which the
    // tests below take as no selection.
    const PcxAreaRecord* selected =
        FindSelectedArea(document, index) == 0 ? PCX_GetAreaData(document, index) : nullptr;
    if (id == ID_カスタマバーコードの設定 && (!selected || !IsCustomerBarcodeArea(*selected))) {
        // The card's barcode, selected for the dialog.
        if (const int barcode = FindCustomerBarcodeArea(document); barcode >= 0) {
            PCX_ReleaseSelect(document);
            PCX_SelectArea(document, barcode, 1);
            selected = PCX_GetAreaData(document, barcode);
        }
    }
    if (id == ID_住所氏名印の書式 && (!selected || !IsStampArea(*selected))) {
        // The card's first stamp, selected for the dialog.
        if (const std::vector<int> stamps = FindStampAreas(document); !stamps.empty()) {
            PCX_ReleaseSelect(document);
            PCX_SelectArea(document, stamps.front(), 1);
            selected = PCX_GetAreaData(document, stamps.front());
        }
    }
    if (selected && IsStampArea(*selected)) {
        RunStampSettings(document);
        return;
    }
    // Reached by the stamp command only when the card has no stamp, since an existing one was
    // selected and handled above.
    if (id == ID_住所氏名印の書式) {
        ::MessageBeep(MB_OK);
        return;
    }
    const bool barcodeCommand = id == ID_カスタマバーコードの設定;
    // The command used during character formatting is kept out of this branch, so it reaches the
    // text format dialog whatever frame is selected.
    if (!barcodeCommand && id != ID_枠の書式_文字書式設定中 && selected &&
        addressfont::IsAddressSideArea(selected->areaType)) {
        RunAddressFontSettings(document);
        return;
    }
    // Having no selection is enough when characters are being formatted: RunTextFrameFormat then
    // looks for the frame being edited.
    if (id == ID_枠の書式_文字書式設定中 ||
        (!barcodeCommand && ((selected && IsFreeTextArea(selected->areaType)) ||
                             (!selected && PCX_GetCharacterFormatMode(document))))) {
        RunTextFrameFormat(document);
        return;
    }
    if (!selected || !IsCustomerBarcodeArea(*selected)) {
        ::MessageBeep(MB_OK);
        return;
    }
    // The barcode's settings are no undo step: the history is cleared after OK.
    CUndoStorageLock lock(document);
    CMainFrame* frame = GetMainFrame();
    CBarcodeFormatDialog dialog(document);
    const INT_PTR result = dialog.DoModal(frame ? frame->m_hWnd : nullptr);
    // Released by hand instead of at the end of the scope, so that the history is cleared after
    // undo storage has been given back.
    lock.Release();
    if (result == IDOK) {
        PCX_UndoClear(document);
        RefreshView();
    }
}

void CCardEditCommands::RunTextFrameFormat(PCXDOC document) {
    // Without a selection, the frame edited character by character.
    int edited = -1;
    CCardPane* pane = GetCardFrameObject(false);
    const CCardEngineEvents* events = pane ? pane->GetEngineEvents() : nullptr;
    // The edit state knows the frame by its id, while the dialog wants an index, so the frames are
    // searched for that id. The loop ends at the first match; with no edit state or no match,
    // edited stays -1.
    if (const CTextEditState* state = events ? events->GetTextEditState() : nullptr)
        for (int i = 0, n = PCX_GetAreaCount(document); i < n && edited < 0; ++i)
            if (const PcxAreaRecord* r = PCX_GetAreaData(document, i); r && r->frameId == state->frameId)
                edited = i;
    CTextFrameFormatDialog dialog(document, edited);
    if (RunCardFormatDialog(document, dialog) == IDOK)
        RefreshView();
}

void CCardEditCommands::RunAddressFontSettings(PCXDOC document) {
    CFontSettingsDialog dialog(document);
    if (RunCardFormatDialog(document, dialog) == IDOK)
        RefreshView();
}

void CCardEditCommands::OnStartCharacterFormat(UINT) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    PcxAreaRecord* record = nullptr;
    int index = -1;
    std::uint32_t code = GetSelectedAreaData(document, record, index);
    // Two kinds of frame are refused with a message of their own: text fitted to the frame and
    // text in the connected font. The fit is tested first, so its message appears when both hold.
    // Character formatting begins only after both tests.
    if (code == 0) {
        if (record->fitToFrame)
            code = kFitsFrameSize;
        else if (record->useRenmentai)
            code = kConnectedFont;
        else
            code = BeginCharacterFormat(document, index);
    }
    ReportPcxError(code);
}

void CCardEditCommands::OnEndCharacterFormat(UINT) {
    if (PCXDOC document = ActiveDocument())
        EndCharacterFormatMode(document);
}

void CCardEditCommands::OnClearCharacterFormat(UINT) {
    PCXDOC document = ActiveDocument();
    if (!document || AskMessageCode(kAskClearCharFormat) != kAnswerYes)
        return;
    int index = -1;
    // The lookup comes after the question, so the user may answer yes and then be told that no
    // frame could be found.
    if (const std::uint32_t code = FindSelectedArea(document, index)) {
        ReportPcxError(code);
        return;
    }
    EndCharacterFormatOnFrame(document, index);
    // The history is dropped along with the formatting, so neither this command nor the steps
    // before it can be undone afterwards.
    PCX_UndoClear(document);
}

CCharFormatCommands* CCardEditCommands::CharFormat() {
    CCardPane* pane = GetCardFrameObject(false);
    CCardEngineEvents* events = pane ? pane->GetEngineEvents() : nullptr;
    if (!events)
        return nullptr;
    // Set again on every call, because the current sheet view may be another one than at the last
    // command.
    if (CCardDocument* cards = GetCardDocument())
        events->CharFormatCommands().SetFocusTarget(cards->GetCurrentSheetView());
    return &events->CharFormatCommands();
}

void CCardEditCommands::OnCharFormatPalette(UINT) {
    CCardPane* pane = GetCardFrameObject(false);
    CCardEngineEvents* events = pane ? pane->GetEngineEvents() : nullptr;
    // Only text being edited has a format to show.
    if (!events || !events->ShowCharFormatPalette())
        ::MessageBeep(MB_OK);
}

void CCardEditCommands::OnToggleBold(UINT) {
    PCXDOC document = ActiveDocument();
    // CharFormat is asked only when there is a document; without one, or without the pane's engine
    // events, the command does nothing. OnToggleItalic works the same way.
    if (CCharFormatCommands* commands = document ? CharFormat() : nullptr)
        commands->ToggleBold(document);
}

void CCardEditCommands::OnToggleItalic(UINT) {
    PCXDOC document = ActiveDocument();
    if (CCharFormatCommands* commands = document ? CharFormat() : nullptr)
        commands->ToggleItalic(document);
}

// The toggles pass 0 or 1 for the guide they switch and -1 for the other two. The values are
// remembered only after the card took them, so a refused change does not come back later as a
// stored setting.
void CCardEditCommands::SetDisplayFlags(int frameLines, int centreLines, int grid) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    if (const std::uint32_t code = SetDisplayGuides(document, frameLines, centreLines, grid, FrameLinesForcedNow())) {
        ReportPcxError(code);
        return;
    }
    RememberDisplayGuides(frameLines, centreLines, grid);
    RefreshView();
}

void CCardEditCommands::OnGrid(UINT) { SetDisplayFlags(-1, -1, IsGridShown(ActiveDocument()) ? 0 : 1); }

void CCardEditCommands::OnFrameLines(UINT) { SetDisplayFlags(IsFrameLinesShown(ActiveDocument()) ? 0 : 1, -1, -1); }

void CCardEditCommands::OnCentreLines(UINT) { SetDisplayFlags(-1, IsCentreLinesShown(ActiveDocument()) ? 0 : 1, -1); }

void CCardEditCommands::OnUnderlay(UINT) {
    // Flips the card's own flag directly; unlike the three guides above, it is not passed to
    // RememberDisplayGuides.
    if (PCXDOC document = ActiveDocument(true))
        PCX_SetSitaeVisible(document, PCX_GetSitaeVisible(document) ? 0 : 1);
}

void CCardEditCommands::OnZoomButton(UINT id) {
    // Two ids are named and every other one zooms out. The sound is chosen by the same tests and
    // plays before the card is looked up.
    const int change = id == ID_用紙全面 ? kZoomFitPaper : id == ID_表示倍率_プラス ? kZoomIn : kZoomOut;
    PlaySound(id == ID_用紙全面 ? 16 : id == ID_表示倍率_プラス ? 17 : 18);
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    const CUndoGroupScope group(document);
    ReportPcxError(SetZoomStep(document, change, 0, 0));
    RefreshView();
}

// Runs a display dialog on the active card and writes its choice there:
// write(document, choice) answers the engine's code.
template <typename Dialog, typename Write>
void CCardEditCommands::RunDisplayDialog(Write write) {
    CMainFrame* frame = GetMainFrame();
    // The dialog is built without reporting a missing card. That is left to the second lookup
    // after OK, so cancelling shows no error.
    Dialog dialog(ActiveDocument());
    const INT_PTR result = dialog.DoModal(frame ? frame->m_hWnd : nullptr);
    if (result == Dialog::kPendingError) {
        ShowErrorCode(dialog.PendingError());
        return;
    }
    // The card is fetched again after the dialog closes instead of being kept from before, and any
    // answer but OK gives null and ends here.
    PCXDOC document = result == IDOK ? ActiveDocument(true) : nullptr;
    if (!document)
        return;
    ReportPcxError(write(document, dialog.Choice()));
    RefreshView();
}

void CCardEditCommands::OnScreenDisplay(UINT) {
    RunDisplayDialog<CScreenDisplayDialog>([](PCXDOC document, const ScreenDisplayChoice& choice) {
        // Whether frame lines are forced is read when the choice is written, not when the dialog
        // opens.
        return SetScreenDisplay(document, choice, FrameLinesForcedNow());
    });
}

void CCardEditCommands::OnGridSettings(UINT) { RunDisplayDialog<CGridDialog>(&SetGridSettings); }

void CCardEditCommands::OnNumericPosition(UINT) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    // The dialog makes its one undo step itself.
    CMainFrame* frame = GetMainFrame();
    CNumericPositionDialog dialog(document);
    if (dialog.DoModal(frame ? frame->m_hWnd : nullptr) == CNumericPositionDialog::kPendingError)
        ShowErrorCode(dialog.PendingError());
    RefreshView();
}

void CCardEditCommands::OnFrameArrange(UINT) {
    if (CCardPane* pane = ActiveDocument(true) ? GetCardFrameObject(false) : nullptr)
        pane->OpenFrameArrangeDialog();
}

void CCardEditCommands::OnFrameMargins(UINT) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    CFrameMarginDialog dialog(document);
    // The answer is not needed: errors are shown inside RunCardFormatDialog, and the view is
    // redrawn after OK and cancel alike.
    RunCardFormatDialog(document, dialog);
    RefreshView();
}

void CCardEditCommands::OnFrameDecoration(UINT id) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    // 写真フレーム･型抜き opens on the third tab: a text frame's letter
    // paper, a picture frame's photo frame.
    CFrameDecorationDialog dialog(document, id == ID_写真フレーム_型抜き ? 2 : 0);
    RunCardFormatDialog(document, dialog);
    RefreshView();
}

void CCardEditCommands::OnItemFrames(UINT id) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    CMainFrame* frame = GetMainFrame();
    {
        // Every frame the dialog inserts or changes is one undo step.
        const CUndoGroupScope group(document);
        // The flag is true for the command that changes item frames and false for the one that
        // adds them; otherwise both use the same dialog.
        CInsertFieldDialog dialog(document, id == ID_住所録_差出人項目の変更);
        dialog.DoModal(frame ? frame->m_hWnd : nullptr);
    }
    RefreshView();
}

void CCardEditCommands::OnAddresseeKey(UINT id) {
    PCXDOC document = ActiveDocument(true);
    // The first id gives key 0, the postal code, and the next ids give the address and the name.
    // The ids must stay in that order, because the key also chooses the command state below: key 1
    // becomes 0x0F800063.
    const int key = static_cast<int>(id) - ID_宛先郵便番号の追加;
    // The call below is a toggle, so a frame that is already visible has to end the command here;
    // otherwise adding would hide it.
    if (!document || IsAreaKeyVisible(document, key))
        return;
    if (const std::uint32_t code = ToggleAreaOfType(document, key)) {
        ReportPcxError(code);
        return;
    }
    if (CMainFrame* frame = GetMainFrame()) {
        CCmdStateBatch batch(&frame->GetCmdStatus());
        // The state of the added frame is switched at once through a batch, which takes effect
        // with Apply.
        batch.Disable(kAddresseeKeyShown + static_cast<std::uint32_t>(key));
        batch.Apply();
    }
    RefreshView();
}

// The sender's frames shown or hidden; true when it worked (a failure is shown).
static bool SwitchSenderFrames(PCXDOC document) {
    if (const std::uint32_t code = ApplySenderFrameMode(document, kSenderFrameToggle)) {
        ShowErrorCode(code);
        return false;
    }
    // Every open pane hears of the change, so those showing the sender can follow. It is sent only
    // after a successful switch, and without a pane host it is skipped.
    if (IPaneHost* host = GetPaneHost())
        host->GetScreenManager().NotifyAll(nullptr, kSenderFrameChangedEvent, 0);
    return true;
}

void CCardEditCommands::OnAddSender(UINT) {
    PCXDOC document = ActiveDocument(true);
    SenderFrameState state;
    if (!document || !GetSenderFrameMode(document, state))
        return;
    // Only a hidden sender is switched: 追加 never takes it away.
    if (state.mode == kSenderFrameHidden) {
        if (!SwitchSenderFrames(document))
            return;
        PlaySound(8);
        RefreshView();
    }
    // Posted, not sent, so the sender screen opens after this handler has returned. It opens for a
    // sender that was already shown too.
    if (CMainFrame* frame = GetMainFrame())
        ::PostMessageW(frame->m_hWnd, WM_COMMAND, ID_差出人設定を表示, 0);
}

void CCardEditCommands::OnAddGreeting(UINT) {
    if (!ActiveDocument(true))
        return;
    IGreetingFrame* link = GreetingFrame();
    GreetingFrameState frame;
    // A missing link and a card that cannot be read give the same message. After a successful
    // read, frame.exists can be relied on.
    if (!link || !link->Read(frame)) {
        ReportPcxError(kGreetingNoCard);
        return;
    }
    // The greeting of the kind and year the greeting screen shows. A card
    // keeps one greeting frame: the screen's buttons work on that one.
    if (!frame.exists) {
        // Inserted only when the card has no greeting frame; with one present, the command just
        // opens the greeting screen. A refused insertion returns before the panes are told and
        // before the screen opens.
        if (const std::uint32_t code = link->Insert(StoredCardChoice(CCardChoiceProfile::kGreetingKind),
                                                    CCardTmplHitokotoGamen::StoredYear(), link->NewTextDirection())) {
            ReportPcxError(code);
            return;
        }
        if (IPaneHost* host = GetPaneHost())
            host->GetScreenManager().NotifyAll(nullptr, kHintRefreshAll, 0);
    }
    if (CMainFrame* mainFrame = GetMainFrame())
        ::PostMessageW(mainFrame->m_hWnd, WM_COMMAND, ID_ひと言入力を表示, 0);
}

void CCardEditCommands::OnToggleSender(UINT) {
    PCXDOC document = ActiveDocument(true);
    SenderFrameState state;
    if (!document || !GetSenderFrameMode(document, state))
        return;
    const bool shownBefore = state.mode != kSenderFrameHidden;
    if (!SwitchSenderFrames(document))
        return;
    PlaySound(shownBefore ? 8 : 9);
    RefreshView();
}

void CCardEditCommands::OnLimitMargin(UINT) {
    CMainFrame* frame = GetMainFrame();
    // MenuAlignBasis reads this setting, so later alignment and size commands change their basis
    // with it.
    if (CUserSettings* settings = frame ? frame->GetUserSettings() : nullptr)
        settings->SetLimitMargin(settings->GetLimitMargin() ? 0 : 1);
}

void CCardEditCommands::OnReleaseSelection(UINT) {
    if (PCXDOC document = ActiveDocument()) {
        PCX_ReleaseSelect(document);
        RefreshView();
    }
}

void CCardEditCommands::OnDisplayMenu(UINT) {
    CMainFrame* frame = GetMainFrame();
    CCardPane* pane = GetCardFrameObject(false);
    if (!frame || !pane)
        return;
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDisplayMenuId));
    if (!menu)
        return;
    // The pop-up belongs to the loaded menu, so destroying that menu at the end frees both.
    HMENU popup = ::GetSubMenu(menu, 0);
    PCXDOC document = ActiveDocument();
    // The guides as the card shows them now.
    const auto mark = [&](UINT id, bool on) { ::CheckMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
    mark(ID_グリッド表示, IsGridShown(document));
    mark(ID_枠線表示, IsFrameLinesShown(document));
    mark(ID_用紙中央線表示, IsCentreLinesShown(document));
    mark(ID_下絵の表示, document && PCX_GetSitaeVisible(document));
    // The menu opens upwards from the pane's top edge, 54 pixels in from its right side. Its
    // choice is not returned here but goes to the main window as an ordinary command.
    RECT rc{};
    ::GetWindowRect(pane->m_hWnd, &rc);
    ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, rc.right - 54, rc.top, 0, frame->m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

void CCardEditCommands::OnFrameSettings(UINT) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    int index = -1;
    // A failed lookup becomes index -1, so the settings open without a selected frame instead of
    // being refused.
    if (FindSelectedArea(document, index) != 0)
        index = -1;
    OpenFrameSettings(document, index);
}

void CCardEditCommands::OnZoomMove(UINT) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    // Cancel leaves the card as it was, unsaved changes and backups alike.
    const int edited = PCX_GetEditFlag(document);
    const int backedUp = PCX_GetBackuped(document);
    INT_PTR result = IDCANCEL;
    std::uint32_t pending = 0;
    {
        // The block closes the undo group before the flags are written back, so nothing the group
        // does at its end can change them afterwards.
        const CUndoGroupScope group(document);
        CMainFrame* frame = GetMainFrame();
        CZoomMoveDialog dialog(document);
        result = dialog.DoModal(frame ? frame->m_hWnd : nullptr);
        pending = dialog.PendingError();
        // Every answer but OK cancels the group, the pending error included; the flags are put
        // back for IDCANCEL alone.
        if (result != IDOK)
            group.Cancel();
    }
    if (result == IDCANCEL) {
        PCX_SetEditFlag(document, edited);
        PCX_SetBackuped(document, backedUp);
    }
    if (result == CZoomMoveDialog::kPendingError)
        ShowErrorCode(pending);
    RefreshView();
}

void CCardEditCommands::OnTrimming(UINT) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    CMainFrame* frame = GetMainFrame();
    RunTrimmingDialog(false, document, -1, frame ? frame->m_hWnd : nullptr);
}

void CCardEditCommands::OnAutoLayout(UINT) {
    if (ActiveDocument(true))
        OpenAutoLayoutDialog();
}

void CCardEditCommands::OnStandardLayout(UINT) {
    PCXDOC document = ActiveDocument(true);
    CCardDocument* cards = GetCardDocument();
    if (!document || !cards)
        return;
    ScopedWaitCursor wait;
    // The view and the pane are brought up to date whatever the code was; the selection is handled
    // again because the frames may lie elsewhere now.
    ReportPcxError(RestoreStandardLayout(*cards, document));
    RefreshView();
    if (CCardPane* pane = GetCardFrameObject(false))
        pane->HandleSelection();
}

void CCardEditCommands::OnTurnPicture(UINT id) {
    PCXDOC document = ActiveDocument();
    if (!document)
        return;
    const bool rotate = id == ID_右へ90度回転 || id == ID_左へ90度回転;
    // The value depends on the kind of turn: for a rotation 1 is right and -1 is left, for a
    // mirror 1 is left-right and 2 is the remaining direction. The 1 of a right turn and the 1 of
    // a left-right mirror are told apart only by rotate.
    const int value = id == ID_右へ90度回転 ? 1 : id == ID_左へ90度回転 ? -1 : id == ID_左右ミラー ? 1 : 2;
    const PictureTurnResult result =
        TurnSelectedPictures(document, rotate ? PictureTurn::Rotate : PictureTurn::Mirror, value);
    // Several pictures can be selected, so several codes may come back, and each is reported. The
    // view is redrawn even then.
    for (std::uint32_t code : result.messages)
        ReportPcxError(code);
    RefreshView();
}

void CCardEditCommands::OnQuoteExampleSentence(UINT) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    // The text goes in as UTF-16: code page 932 would lose 𠮷 and the like.
    CSampleSentenceDialog dialog(
        ProgramPartsLibraries(),
        [document](const std::u16string& text, bool replace) {
            // Here a value other than 0 means success, the reverse of the codes that most card
            // functions in these handlers return; the reason for a failure is fetched separately.
            if (PCX_InsertStringCharacterFormatW(document, text.c_str(), replace ? 1 : 0))
                RefreshView();
            else
                ReportPcxError(PCX_GetLastError(document));
        },
        nullptr, GetMainFrame());
    dialog.SetSoundPlayer([](int id) { PlaySound(id); });
    dialog.DoModal();
}

namespace {

constexpr std::int32_t kObjectFrame = 8;
// The edit menu's object item and what its pop-up offers besides the verbs.
constexpr wchar_t kObjectVerbText[] = L"オブジェクトの修正";
constexpr wchar_t kConvertItemText[] = L"オブジェクトの変換(&T)...";
// The ids between the first verb and the convert command are all the verbs may use; stopping there
// keeps a long verb list from taking the convert command's id.
constexpr UINT kObjectVerbCount = ID_オブジェクトの変換 - ID_DoVerb1;
constexpr std::uint32_t kOutOfMemory = 0x0F80000A;
// The engine's code for an object whose program is not installed.
constexpr std::uint32_t kObjectProgramMissing = 0x01011454;

// The selected object frame of the document; -1 when none is selected.
int SelectedObjectFrame(PCXDOC document) {
    // Searched from the last frame down, so with several object frames selected the one with the
    // highest index is taken.
    const int count = PCX_GetAreaCount(document);
    for (int i = count - 1; i >= 0; --i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (area && area->areaType == kObjectFrame && PCX_IsSelected(document, i))
            return i;
    }
    return -1;
}

// Pending pointer and key messages would land in the object's program.
void FlushInputBeforeVerb() {
    MSG msg;
    // Both loops have empty bodies: taking the messages out is the whole work. A null window means
    // every window of this thread. The ranges take in mouse moves and buttons, and key down, key
    // up and characters, but not the wheel or the system keys.
    while (::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
    while (::PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_DEADCHAR, PM_REMOVE)) {
    }
}

}  // namespace

void CCardEditCommands::OnInsertObject(UINT) {
    PCXDOC document = ActiveDocument(true);
    if (!document)
        return;
    CMainFrame* frame = GetMainFrame();
    // The dialog asks the engine through this function whether a file can be linked, so it needs
    // no knowledge of the document.
    CInsertObjectDialog dialog(frame, [document](const std::wstring& path) {
        return PCX_CanFileLink(document, reinterpret_cast<const PcxChar*>(path.c_str())) != 0;
    });
    if (dialog.DoModal() != IDOK)
        return;
    const int kind = dialog.ResultKind();
    // Kinds up to 2 name an object class and the others a file, so first holds either a class name
    // or a path; kind tells the description which one it is.
    const std::wstring first = kind <= 2 ? std::wstring(CWideString(dialog.ClassName().c_str())) : dialog.FilePath();
    const std::wstring& iconFile = dialog.IconSource();
    const auto description = card::ole::DescriptionForInsertChoice(
        kind, std::u16string(first.begin(), first.end()), std::u16string(iconFile.begin(), iconFile.end()),
        dialog.IconIndex());
    if (!description)
        return;
    const std::wstring& label = dialog.IconCaption();
    // Done after the dialog and just before the insertion, since clicks and keys left over from
    // the dialog are the ones to be dropped.
    FlushInputBeforeVerb();
    std::uint32_t error = 0;
    int index = -1;
    // Only a failed layout brings a code of its own in error; the other two failures are reported
    // with fixed codes. A new object frame is selected and shown like any other new frame.
    switch (InsertObjectFrame(document, *description, std::u16string(label.begin(), label.end()), error, index)) {
    case ObjectFrameResult::kInserted: ShowNewFrame(document, index); break;
    case ObjectFrameResult::kLayoutFailed: ReportPcxError(error); break;
    case ObjectFrameResult::kNotPrepared: ReportPcxError(kNoCardDocument); break;
    case ObjectFrameResult::kNoDocument: ReportPcxError(kOutOfMemory); break;
    }
}

void CCardEditCommands::OnInsertObjectOfClass(UINT id) {
    const FixedObjectClass* objectClass = FixedObjectClassOf(id);
    // An id outside the class table ends quietly; a missing card is reported only for an id that
    // is in it.
    PCXDOC document = objectClass ? ActiveDocument(true) : nullptr;
    if (!document)
        return;
    FlushInputBeforeVerb();
    const std::wstring progId = objectClass->progId;
    // Kind 1 is one of the class-name kinds, so the fixed class goes the same way as a class
    // picked in the dialog, with no icon of its own.
    const auto description = card::ole::DescriptionForInsertChoice(1, std::u16string(progId.begin(), progId.end()), u"", 0);
    if (!description)
        return;
    std::uint32_t error = 0;
    int index = -1;
    switch (InsertObjectFrame(document, *description, u"", error, index)) {
    case ObjectFrameResult::kInserted: ShowNewFrame(document, index); break;
    case ObjectFrameResult::kLayoutFailed:
        // One engine code is replaced by the message that belongs to this class, so the user
        // learns which program is needed; other codes pass unchanged.
        ReportPcxError(error == kObjectProgramMissing ? objectClass->programMissing : error);
        break;
    case ObjectFrameResult::kNotPrepared: ReportPcxError(kNoCardDocument); break;
    case ObjectFrameResult::kNoDocument: ReportPcxError(kOutOfMemory); break;
    }
}

void CCardEditCommands::OnObjectVerb(UINT id) {
    PCXDOC document = ActiveDocument();
    const int index = document ? SelectedObjectFrame(document) : -1;
    if (index < 0)
        return;
    // The edit command runs verb -1. The others give their place in the pop-up counted from 1:
    // ID_DoVerb1 gives 1 and the id after it gives 2.
    RunObjectVerb(document, index, id == ID_オブジェクトの編集 ? -1 : static_cast<int>(id - ID_DoVerb1) + 1);
}

namespace {

// The icon files the change-icon dialog offers, through the program's file dialog.
std::optional<std::wstring> ChooseIconFile(HWND owner, const std::wstring& current) {
    filer::FileChoice choice;
    choice.types = {{L"アイコンファイル", L"*.exe;*.dll;*.ico"}, {L"すべてのファイル", L"*.*"}};
    choice.stateKey = "Common\\OleUI\\Icon\\FileSelect";
    filer::OfferPath(choice, current);
    return filer::ChooseFileToOpen(owner, choice);
}

}  // namespace

void CCardEditCommands::OnUpdateObjectVerbMenu(CFwCmdUI* ui) {
    // The handler just rewrites the menu item, so routing goes on and the item's usual update
    // still takes place.
    ui->ContinueRouting();
    if (!ui->m_pMenu)
        return;
    // Only the edit menu's object item (a verb of the object's own pop-up is left alone).
    const HMENU menu = ui->m_pMenu->GetSafeHmenu();
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, ui->m_nIndex, text, 256, MF_BYPOSITION);
    // Searched for inside the text and not compared whole, because UpdateObjectVerbMenu puts the
    // object's type name in front and the access key behind.
    if (std::wstring(text).find(kObjectVerbText) != std::wstring::npos)
        UpdateObjectVerbMenu(menu, ui->m_nIndex);
}

// Rebuilds the item each time the menu is updated, so it follows the selected object. Without an
// object frame, or while editing is not available, it is a plain grey item; otherwise it becomes a
// pop-up with the verbs of the object's class and the convert command.
void CCardEditCommands::UpdateObjectVerbMenu(HMENU menu, UINT position) {
    const std::wstring caption = std::wstring(kObjectVerbText) + L"(&O)";
    PCXDOC document = ActiveDocument();
    const int index = document ? SelectedObjectFrame(document) : -1;
    ICommandHost* commands = GetCommandHost();
    const bool editable = commands && commands->GetCmdStatus().QueryCommand(ID_オブジェクトの編集) == 1;
    IDispatch* object = index >= 0 && editable ? PCX_GetIDispatch(document, index) : nullptr;
    if (!object) {
        ::ModifyMenuW(menu, position, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_DoVerb1, caption.c_str());
        return;
    }
    CQxOCXUIItem item(object);
    std::wstring name;
    item.GetUserTypeName(name);
    CLSID classId = CLSID_NULL;
    item.GetClassId(classId);
    // Handed to the menu by the last ModifyMenuW, which also destroys the pop-up it replaces, so
    // nothing has to be freed here.
    const HMENU verbs = ::CreatePopupMenu();
    UINT count = 0;
    IEnumOLEVERB* list = nullptr;
    if (SUCCEEDED(::OleRegEnumVerbs(classId, &list)) && list) {
        OLEVERB verb = {};
        while (count < kObjectVerbCount && list->Next(1, &verb, nullptr) == S_OK) {
            // Negative verbs and verbs without a name are left out. The count rises only for a
            // verb that is added, so the ids have no gaps and match the places OnObjectVerb works
            // out.
            if (verb.lVerb >= 0 && verb.lpszVerbName)
                ::AppendMenuW(verbs, MF_STRING | (verb.fuFlags & MF_GRAYED), ID_DoVerb1 + count++, verb.lpszVerbName);
            ::CoTaskMemFree(verb.lpszVerbName);
        }
        // The enumerator came from OleRegEnumVerbs with a reference that belongs to the caller.
        // Each verb's name was likewise the caller's to free, which the loop does for skipped
        // verbs too.
        list->Release();
    }
    if (count)
        ::AppendMenuW(verbs, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(verbs, MF_STRING, ID_オブジェクトの変換, kConvertItemText);
    // The type name goes in front when the object gives one, followed by a space and the caption;
    // otherwise the caption stands alone.
    const std::wstring title = name.empty() ? caption : name + L" " + caption;
    ::ModifyMenuW(menu, position, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(verbs), title.c_str());
}

void CCardEditCommands::OnObjectConvert(UINT) {
    PCXDOC document = ActiveDocument();
    const int index = document ? SelectedObjectFrame(document) : -1;
    IDispatch* object = index >= 0 ? PCX_GetIDispatch(document, index) : nullptr;
    if (!object)
        return;
    CQxOCXUIItem item(object);
    std::wstring current;
    item.GetProgId(&current);
    COleConvertDialog dialog(GetMainFrame());
    dialog.SetItem(&item);
    dialog.SetIconFileChooser(&ChooseIconFile);
    if (dialog.DoModal() != IDOK)
        return;
    std::wstring chosen;
    const int kind = dialog.GetResultKind();
    // What the dialog chose is one step of the card, whatever it takes.
    const CUndoGroupScope group(document);
    // The class changes only when another one was chosen, compared without regard to case. Keeping
    // the class still lets the user switch between icon and content, which is set further down.
    if (dialog.GetSelectedProgId(chosen) && ::lstrcmpiW(chosen.c_str(), current.c_str()) != 0) {
        // Both calls below take narrow strings, so the chosen name is converted to code page 932.
        const std::string progId = WideToCp932(chosen);
        const bool activateAs = kind == COleConvertDialog::kActivateAs || kind == COleConvertDialog::kActivateAsIcon;
        if (FAILED(activateAs ? item.ActivateAs(progId.c_str()) : item.Convert(progId.c_str()))) {
            // Leaves before the icon settings are touched, so a refused conversion adds nothing to
            // the card's undo history.
            group.Cancel();
            ReportPcxError(PCX_GetLastError(document));
            return;
        }
    }
    // The two kinds without an icon show the object's content again; the rest take the icon file,
    // label and index from the dialog.
    if (kind == COleConvertDialog::kConvert || kind == COleConvertDialog::kActivateAs)
        item.SetDisplayAsIcon(FALSE);
    else
        item.SetIcon(dialog.GetIconFile().c_str(), dialog.GetIconLabel().c_str(), dialog.GetIconIndex());
    RefreshView();
}

bool CCardEditCommands::RunObjectVerb(PCXDOC document, int index, int verb) {
    FlushInputBeforeVerb();
    // The engine answers with a value other than 0 on success. The view is redrawn then, as the
    // verb may have changed how the object looks.
    if (PCX_DoVerb(document, index, verb) != 0) {
        RefreshView();
        return true;
    }
    ReportPcxError(PCX_GetLastError(document));
    return false;
}
