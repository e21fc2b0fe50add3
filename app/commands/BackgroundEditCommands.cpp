/*
 * Sends a picture background of the card shown, or of its selected frame, through the retouch tool
 * as a temporary copy and takes the result back as that background. EditBackground drives the
 * whole path: it finds the card and frame, lets ChooseBackgroundTarget settle on one target
 * number, exports that picture, runs the tool and hands the copy to TakeEditedBackground. Undo
 * grouping opens before the export and is closed on both ways out, and the record is cancelled
 * unless a new picture was set. The menu state uses the same lookup of card and frame.
 */
#include "app/commands/BackgroundEditCommands.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/commands/CardDocumentCommands.h"
#include "app/commands/CompanionTools.h"
#include "app/commands/PictureEditCommands.h"
#include "app/frame/MainFrame.h"
#include "card/AreaSelection.h"
#include "card/BackgroundCopy.h"
#include "card/CardDocument.h"
#include "card/CardSheetView.h"
#include "card/FrameImageExtractors.h"
#include "card/message/background/BackgroundSetter.h"
#include "card/message/background/BackgroundTargetDialog.h"
#include "commands/CommandIds.h"
#include "services/commands/FrameCommandTargets.h"
#include "uilib/base/TempFileList.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kNoBackgroundData = 0x0F80117B;
constexpr DWORD kNoUsableBackground = 0x01010001;
constexpr int kPictureFile = 4;

// The file name a background's picture was made from; empty when it has none.
std::wstring BackgroundPictureName(PCXDOC document, int target) {
    CBackgroundExtractor extractor;
    return extractor.GetExtension(document, target);
}

struct CardOnScreen {
    CCardDocument* cards = nullptr;
    PCXDOC document = nullptr;
    int selectedFrame = -1;
};

CardOnScreen FindCardOnScreen() {
    CardOnScreen card;
    card.cards = CardsOnScreen();
    card.document = card.cards ? card.cards->GetActiveDoc() : nullptr;
    // Anything but 0 from the lookup counts as no selection, so the index goes back to -1 whatever
    // the call left in it.
    if (!card.document || FindSelectedArea(card.document, card.selectedFrame) != 0)
        card.selectedFrame = -1;
    return card;
}

// The error_code overload keeps a missing or locked file from throwing; a failed removal is passed
// over.
void RemoveWorkFile(const std::wstring& path) {
    std::error_code error;
    if (!path.empty())
        std::filesystem::remove(path, error);
}

void EditBackground(bool effects) {
    const CardOnScreen card = FindCardOnScreen();
    if (!card.document)
        return;
    CMainFrame* frame = GetMainFrame();
    const int target = ChooseBackgroundTarget(card.document, card.selectedFrame, [frame](int& choice) {
        CBackgroundTargetDialog dialog(frame ? frame->m_hWnd : nullptr);
        const INT_PTR answer = dialog.Run();
        choice = dialog.Choice();
        return answer;
    });
    if (target == kBackgroundChoiceCancelled)
        return;
    if (target == kNoBackgroundPicture) {
        ShowErrorCode(kNoUsableBackground);
        return;
    }
    PCX_GroupUndoStorage(card.document, 1);
    CBackgroundExtractor extractor;
    const std::wstring copy = ExportToTempFile(extractor, card.document, target);
    if (copy.empty()) {
        PCX_GroupUndoStorage(card.document, 0);
        PCX_CancelUndoRecord(card.document);
        ShowErrorCode(kNoBackgroundData);
        return;
    }
    bool changed = false, released = false;
    const bool ran = EditPictureWithRetouchTool(copy, effects, changed, released);
    std::uint32_t error = 0;
    if (ran && changed)
        error = TakeEditedBackground(card.document, target, copy);
    // A tool that ran without changing the copy gives ran true, changed false and error 0: nothing
    // is set, the undo record is cancelled and no message appears.
    const bool set = ran && changed && error == 0;
    PCX_GroupUndoStorage(card.document, 0);
    if (!set)
        PCX_CancelUndoRecord(card.document);
    if (!ran || released) {
        RemoveWorkFile(copy);
        RemoveWorkFile(BackupNameOf(copy));
    }
    // Listed in every case: a tool the user stopped waiting for may still
    // write its copy later, and the program's end removes it then.
    AddTempFileToList(copy);
    AddTempFileToList(BackupNameOf(copy));
    RefreshCardSheetView(card.cards->GetCurrentSheetView());
    if (error != 0)
        ShowErrorCode(error);
}

}  // namespace

// With frame 2 selected and holding a picture on a card of kind 4, ask starts at choice 1: OK
// returns 2, while OK with 0 turns to the card. A frame without a picture also falls to the card
// without asking.
int ChooseBackgroundTarget(PCXDOC document, int selectedFrame, const AskBackgroundTarget& ask) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    const bool cardPicture = data && (data->documentBackground.kind == 3 || data->documentBackground.kind == 4);
    int target = kCardBackground;
    if (selectedFrame >= 0 && !BackgroundPictureName(document, selectedFrame).empty()) {
        target = selectedFrame;
        if (cardPicture) {
            int choice = 1;
            if (ask(choice) != IDOK)
                return kBackgroundChoiceCancelled;
            if (choice == 0)
                target = kCardBackground;
        }
    }
    // Tested last, so the card passes the same check whether it was chosen in the dialog or is the
    // fallback.
    if (target == kCardBackground && (!cardPicture || BackgroundPictureName(document, kCardBackground).empty()))
        return kNoBackgroundPicture;
    return target;
}

bool HasBackgroundPicture(PCXDOC document, int selectedFrame) {
    if (!document)
        return false;
    return !BackgroundPictureName(document, kCardBackground).empty() ||
           (selectedFrame >= 0 && !BackgroundPictureName(document, selectedFrame).empty());
}

// A frame's background is a property bag that is read, changed in one entry and written back; the
// card's is a record whose picture path and kind are replaced.
std::uint32_t TakeEditedBackground(PCXDOC document, int target, const std::wstring& path) {
    if (target >= 0) {
        CSprData bag;
        if (!PCX_GetFrameBackground(document, target, &bag))
            return static_cast<std::uint32_t>(PCX_GetLastError(document));
        // wchar_t is 16 bits wide on Windows, so copying unit by unit keeps the path intact,
        // surrogate pairs included.
        bag.At(u"ImageFileName").SetText(std::u16string(path.begin(), path.end()));
        if (!PCX_SetFrameBackground(document, target, &bag))
            return static_cast<std::uint32_t>(PCX_GetLastError(document));
        PCX_SetEditFlag(document, 1);
        return 0;
    }
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!data)
        return kNoUsableBackground;
    // The new path goes into copy first, so a path that cannot be set returns before
    // SetCardBackground is reached.
    CBackgroundCopy copy(data->documentBackground);
    if (!copy.SetPicturePath(path))
        return 0x0F80000A;
    // A card of kind 3 can be edited too; its kind becomes 4 here because the picture now comes
    // from a file.
    copy.value().kind = kPictureFile;
    return SetCardBackground(document, copy.value());
}

FW_BEGIN_MESSAGE_MAP(CBackgroundEditCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_背景の編集, OnEditBackground)
    FW_ON_COMMAND(ID_背景の効果, OnBackgroundEffects)
    FW_ON_UPDATE_COMMAND_UI(ID_背景の編集, OnUpdateBackgroundCommand)
    FW_ON_UPDATE_COMMAND_UI(ID_背景の効果, OnUpdateBackgroundCommand)
FW_END_MESSAGE_MAP()

void CBackgroundEditCommands::OnEditBackground() {
    EditBackground(false);
}

void CBackgroundEditCommands::OnBackgroundEffects() {
    EditBackground(true);
}

void CBackgroundEditCommands::OnUpdateBackgroundCommand(CFwCmdUI* ui) { ui->Enable(CardOnScreenHasBackgroundPicture()); }

bool CardOnScreenHasBackgroundPicture() {
    const CardOnScreen card = FindCardOnScreen();
    return HasBackgroundPicture(card.document, card.selectedFrame);
}

void InstallBackgroundEditCommands() { AddFrameCommandTargetOnce<CBackgroundEditCommands>(); }
