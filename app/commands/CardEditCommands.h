#pragma once
// CCardEditCommands: the edit, text-format and display commands of the card
// modes. Each works on the active sheet of the card window and is one undo
// step of it; the card pane hands them over from the main window.
#include <cstdint>
#include <string>

#include "app/commands/FrameMenuMarks.h"
#include "card/CharFormatCommands.h"
#include "framework/FwCmdTarget.h"
#include "layout/Pcx.h"

class CCardDocument;

class CCardEditCommands : public CFwCmdTarget {
public:
    CCardEditCommands() = default;

    // A text frame added on the text screen, the keyboard in its box; the
    // new frame's index, -1 when none was made (the message is shown).
    int AddTextFrame();
    // A new picture frame showing the file; the same answer.
    int AddPictureFrame(const std::wstring& path);
    // The picture screen opened and a new picture frame with the program's
    // placeholder picture, selected for the user's own; the same answer.
    int AddDefaultPicture();
    // The card's customer barcode, made when missing, showing the current record.
    int AddCustomerBarcode();
    // A stamp with the current sender's texts; the same answer.
    int AddStamp();
    // Runs verb n (1..16) of the object frame at index, -1 its main verb;
    // what it changed is one undo step. False when it failed (the message shown).
    static bool RunObjectVerb(PCXDOC document, int index, int verb);
    // The active card as the menus show it: the writing direction of its
    // selected frame (1 vertical, 2 horizontal, 0 none) and whether it is
    // shown as it prints.
    static CardMenuFacts MenuFacts();

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnCut(UINT);
    void OnCopy(UINT);
    void OnPaste(UINT);
    void OnDelete(UINT);
    void OnSelectAll(UINT);
    void OnRestoreSize(UINT id);
    void OnZOrder(UINT id);
    // The picture bar's toggle: a frame under the background comes over it, any other goes under it.
    void OnBackgroundToggle(UINT id);
    void OnAlign(UINT id);
    void OnMatchSize(UINT id);
    void OnTextDirection(UINT id);
    void OnScroll(UINT id);
    void OnPrintImageView(UINT);
    void OnAddTextFrame(UINT);
    void OnAddPicture(UINT);
    // The picture screen on its photo boxes' tab, asking which photos to register.
    void OnRegisterPhotos(UINT);
    void OnAddCustomerBarcode(UINT);
    void OnAddStamp(UINT);
    void OnFontFormat(UINT id);
    void OnStartCharacterFormat(UINT);
    void OnEndCharacterFormat(UINT);
    void OnCharFormatPalette(UINT);
    void OnClearCharacterFormat(UINT);
    void OnToggleBold(UINT);
    void OnToggleItalic(UINT);
    void OnGrid(UINT);
    void OnFrameLines(UINT);
    void OnCentreLines(UINT);
    void OnUnderlay(UINT);
    void OnZoomButton(UINT id);
    void OnScreenDisplay(UINT);
    void OnGridSettings(UINT);
    void OnNumericPosition(UINT);
    void OnFrameArrange(UINT);
    void OnAddGreeting(UINT);
    void OnFrameMargins(UINT);
    void OnFrameDecoration(UINT);
    void OnDisplayMenu(UINT);
    void OnFrameSettings(UINT);
    void OnZoomMove(UINT);
    void OnTrimming(UINT);
    void OnAutoLayout(UINT);
    // 標準のレイアウトに戻す: paper, margins and the address-side frames as on a new card.
    void OnStandardLayout(UINT);
    void OnTurnPicture(UINT id);
    void OnToggleOrientation(UINT);
    // 文例から引用: the sample-sentence dialog inserts into the text being edited.
    void OnQuoteExampleSentence(UINT);
    // 住所録・差出人項目の追加 inserts item frames, 変更 changes the selected one.
    void OnItemFrames(UINT id);
    // 宛先の追加: the addressee's postal code, address or name shown again.
    void OnAddresseeKey(UINT id);
    // 差出人の追加: the sender's frames shown, then the sender screen.
    void OnAddSender(UINT);
    void OnToggleSender(UINT);
    // 印字領域に配置する: frames kept inside the printable area, or not.
    void OnLimitMargin(UINT);
    void OnReleaseSelection(UINT);
    // その他のオブジェクト: a new object frame from the insert-object dialog.
    void OnInsertObject(UINT);
    // フォントエフェクト and its kin: a new object frame of the command's own class.
    void OnInsertObjectOfClass(UINT id);
    // A verb of the selected object frame; オブジェクトの編集 runs its main verb.
    void OnObjectVerb(UINT id);
    // オブジェクトの変換: the selected object converted or shown as an icon, one undo step.
    void OnObjectConvert(UINT);
    // The edit menu's オブジェクトの修正 becomes a pop-up of the selected
    // object's verbs and オブジェクトの変換, or a greyed item without one.
    void OnUpdateObjectVerbMenu(CFwCmdUI* ui);
    static void UpdateObjectVerbMenu(HMENU menu, UINT position);

private:
    // The text-frame format dialog on the selected free-text frames.
    void RunTextFrameFormat(PCXDOC document);
    void RunAddressFontSettings(PCXDOC document);
    // The stamp dialog on the selected stamps, one undo step; its result.
    INT_PTR RunStampSettings(PCXDOC document);
    // The active sheet's document; null (with 0x0F800001 shown when asked) when there is none.
    static PCXDOC ActiveDocument(bool report = false);
    // A sheet view command while characters are being formatted: true when sent.
    static bool SentToTextEditor(PCXDOC document, UINT textCommand);
    static void RefreshView();
    // The card window's character-format commands (null without a card window).
    static CCharFormatCommands* CharFormat();
    // Selects the new frame, sounds and redraws; the index.
    static int ShowNewFrame(PCXDOC document, int index);
    void SetDisplayFlags(int frameLines, int centreLines, int grid);
    template <typename Dialog, typename Write>
    static void RunDisplayDialog(Write write);
};

// Hands the card window its edit commands; once at start-up.
void InstallCardEditCommands();
