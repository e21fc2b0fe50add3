/*
 * Answers the events that the card engine's sheet views fire, with one set of handlers for a whole
 * range of view ids. A typical handler asks for the active document, turns the frame id or the
 * kind and number it was given into an area index, and then reads or changes that area's record. A
 * selection change goes further: it records command states, sets the current frame kind and tells
 * the selection screens. Three things outlive a single event: the status text saved during a drag,
 * the kinds of undo restore not yet collected, and the text edit with its palette. The palette
 * handlers work between the start and the end of a text edit and refuse outside it.
 */
#include "card/CardEngineEvents.h"

#include <span>

#include "card/AreaRecordCopy.h"
#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardSheetView.h"
#include "card/CustomerBarcodeFrame.h"
#include "card/LayoutDataHelpers.h"
#include "card/PictureInsertion.h"
#include "card/SelectionScreens.h"
#include "card/FrameEditing.h"
#include "card/FrameSettingsCommand.h"
#include "card/FrameTipText.h"
#include "card/StampFrame.h"
#include "card/UndoGroupScope.h"
#include "commands/CommandIds.h"
#include "services/commands/CmdStateBatch.h"
#include "services/commands/CommandHost.h"
#include "services/panes/PaneHost.h"
#include "card/FrameMenu.h"
#include "services/panes/ScreenMode.h"
#include "uilib/bars/QxStatusBar.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr UINT kFrontDesignMenu = 242, kPaperMenu = 293, kCharacterMenu = 323;
constexpr UINT kAddresseeMenu = 244, kSenderMenu = 245, kTextMenu = 246, kItemMenu = 240, kMessageMenu = 296;
constexpr UINT kInsideMenu = 243, kPictureInsideMenu = 241, kObjectMenu = 321;
constexpr int kStateFrameMoving = 4;
constexpr std::uint32_t kTextFollowsShape = 0x4;
constexpr std::uint32_t kCardError = 0x01010001;
constexpr std::uint32_t kHasObjectState = 0x01010011;

// Parameter types of the events, as the control declares them.
const BYTE kLong3[] = {VT_I4, VT_I4, VT_I4, 0};
// These lists end with 0 and name the event's parameters after the control id, in order.
// kNextRecord, for instance, gives the long, the flag by reference and the short that
// OnNextRecordEvent takes.
const BYTE kLong[] = {VT_I4, 0};
const BYTE kBoolOut[] = {0x40 | VT_BOOL, 0};  // 0x40: by reference
const BYTE kShortLong[] = {VT_I2, VT_I4, 0};
const BYTE kShortLong2[] = {VT_I2, VT_I4, VT_I4, 0};
const BYTE kBool[] = {VT_BOOL, 0};
// Event 8: one flag per attribute group that changed.
const BYTE kSixteenBools[] = {VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL,
                              VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, 0};
const BYTE kBoolLong[] = {VT_BOOL, VT_I4, 0};
const BYTE kNone[] = {0};
const BYTE kNextRecord[] = {VT_I4, 0x40 | VT_BOOL, VT_I2, 0};
const BYTE kLong5[] = {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, 0};
const BYTE kLongTextOut[] = {VT_I4, 0x40 | VT_BSTR, 0};
const BYTE kDropped[] = {VT_I2, VT_DISPATCH, VT_I4, VT_I4, 0};

constexpr wchar_t kPictureFilter[] =
    L"*.bmp;*.gif;*.jpg;*.jpe;*.jpeg;*.wmf;*.emf;*.jmg;*.psd;*.bmd;*.fpx;*.pcd;*.pct;*.pict;*.tif;*.tiff;*.png";

// Changes the letters a to z and nothing else, so the result does not depend on the locale. It is
// enough here because the extensions in the filter are plain ASCII.
std::wstring Upper(std::wstring text) {
    for (wchar_t& ch : text)
        if (ch >= L'a' && ch <= L'z')
            ch = static_cast<wchar_t>(ch - L'a' + L'A');
    return text;
}

// The n-th (from 1) name of the engine's list of dropped files; empty when none.
std::wstring DroppedName(IDispatch* files, long n) {
    VARIANT index, item;
    ::VariantInit(&index);
    ::VariantInit(&item);
    index.vt = VT_I4;
    index.lVal = n;
    // Reads the list's default property with one argument, the 1-based index. A failed call or a
    // value that is not a string leaves the name empty, which the caller skips.
    DISPPARAMS one{&index, nullptr, 1, 0};
    // The text is copied into name before the variant is cleared, since clearing frees the string
    // it was taken from.
    std::wstring name;
    if (files && SUCCEEDED(files->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &one, &item, nullptr,
                                         nullptr)) &&
        item.vt == VT_BSTR && item.bstrVal)
        name.assign(item.bstrVal, ::SysStringLen(item.bstrVal));
    ::VariantClear(&item);
    return name;
}

void ShowEngineError(PCXDOC document) {
    // The engine may report failure without leaving a code; kCardError then stands in, so that the
    // user still gets a message.
    const std::uint32_t code = PCX_GetLastError(document);
    ShowErrorCode(code ? code : kCardError);
}

// The selected area that carries the current selection frame, or -1.
int SelectedFrameArea(PCXDOC document) {
    const int frameId = PCX_GetFIDOfCurrentSelectFrame(document);
    const int count = PCX_GetAreaCount(document);
    for (int i = 0; i < count; ++i) {
        // Both tests are needed: several areas can be selected at once, and the frame id picks out
        // the current one among them.
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (area && PCX_IsSelected(document, i) && area->frameId == frameId)
            return i;
    }
    return -1;
}

// Events name frames by id, while most engine calls here want the area's index. The index is
// searched for anew in each event, because creating and deleting areas changes the list.
int AreaOfFrameId(PCXDOC document, std::int32_t frameId) {
    const int count = PCX_GetAreaCount(document);
    for (int i = 0; i < count; ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(document, i); area && area->frameId == frameId)
            return i;
    return -1;
}

// type is compared with a selected area's areaType, and id is the command state that
// RecordSelectionStates then disables.
struct SelectionState {
    int type;
    std::uint32_t id;
    int front;
    int back;
};
// What a selected frame of each type disables, and the state kind it gives.
constexpr SelectionState kSelectionStates[] = {
    {0, 0x0F800012, 108, 102}, {1, 0x0F800010, 108, 102}, {2, 0x0F800011, 108, 102},
    {3, 0x0F800013, 107, 104}, {4, 0x0F800014, 107, 104}, {5, 0x0F80000D, 106, 103},
    {6, 0x0F80000C, 105, 102}, {7, 0x0F80000E, 119, 118}, {8, 0x0F80000F, 115, 117},
    {9, 0x0F800015, 109, 111}, {10, 0x0F800052, 110, 112},
};
// RecordSelectionStates enables these before it looks at the selection, which wipes what the last
// selection left. A state that its loop merely disables has to be listed here, or it would stay
// disabled for good.
constexpr std::uint32_t kFrameTypeStates[] = {
    0x0F80000C, 0x0F80000D, 0x0F80000E, 0x0F80000F, 0x0F800010, 0x0F800060, 0x0F800011, 0x0F800012,
    0x0F800013, 0x0F800014, 0x0F800015, 0x0F800017, 0x0F80004B, 0x0F80004C, 0x0F80005D, 0x0F80005C,
    0x0F80005E, 0x0F80005F, 0x0F800061, 0x0F800062, 0x0F800063, 0x0F800064, 0x0F800052,
};

}  // namespace

// Decides from its arguments alone, without touching the engine. The choice holds the menu and
// whether the event counts as answered; an empty choice means no menu. For example, kind 16 on a
// frame of type 3 gives menu 245 and answered, while kind 18 on type 7 gives 243 or 321 and not
// answered.
ContextMenuChoice ChooseContextMenu(int kind, bool frontDesign, bool characterFormat, int selectedType,
                                    bool stampOrBarcode) {
    struct TypeMenu {
        int type;
        UINT menu;
    };
    // A frame's menu (kind 16) and its inside's (kind 18) by the selected type.
    static constexpr TypeMenu kFrameMenus[] = {{0, kAddresseeMenu}, {1, kAddresseeMenu}, {2, kAddresseeMenu},
                                               {3, kSenderMenu},    {4, kSenderMenu},    {6, kTextMenu},
                                               {9, kItemMenu},      {10, kMessageMenu}};
    // Type -1 means that no frame is selected, which still gets the general inside menu. A type
    // missing from the table, such as 3, gets none.
    static constexpr TypeMenu kInsideMenus[] = {{-1, kInsideMenu}, {5, kPictureInsideMenu}, {9, kItemMenu}};
    const auto byType = [selectedType](std::span<const TypeMenu> table) {
        for (const TypeMenu& entry : table)
            if (entry.type == selectedType)
                return ContextMenuChoice{entry.menu, true};
        return ContextMenuChoice{};
    };
    switch (kind) {
    case 1:
        return {frontDesign ? kFrontDesignMenu : kPaperMenu, true};
    case 2:
    case 3:
    case 4:
        // Without the character format mode these three kinds show nothing, because the menu holds
        // character commands.
        return characterFormat ? ContextMenuChoice{kCharacterMenu, true} : ContextMenuChoice{};
    case 16:
        return byType(kFrameMenus);
    case 18:
        // Object frames get a menu, yet the engine still does its own part.
        if (selectedType == 7 || selectedType == 8)
            return {stampOrBarcode ? kObjectMenu : kInsideMenu, false};
        return byType(kInsideMenus);
    default:
        return {};
    }
}

// A null result tells OnStatusTextEvent that there is nothing to show. Kind 0, the end of a hint,
// is dealt with there before this is asked.
const wchar_t* DragStatusHint(int kind) {
    switch (kind) {
    case 3:
        return L"Shift:サイズのみ Ctrl:縦横自由";
    case 4:
        return L"Ctrl:縦横自由";
    case 5:
        return L"Shift:サイズのみ";
    case 24:
        return L"Shift:縦横 Ctrl:複写";
    default:
        return nullptr;
    }
}

// Every sheet view's events go to the same handlers.
#define SHEET_VIEW_EVENT(dispid, handler, types) \
    FW_ON_EVENT_RANGE(CCardEngineEvents, kFirstSheetViewId, kLastSheetViewId, dispid, handler, types)

// The numbers are the control's own event ids, and the type list in a row describes what the
// control passes. Changing a handler's parameters means changing its list as well.
FW_BEGIN_EVENTSINK_MAP(CCardEngineEvents, CFwCmdTarget)
    SHEET_VIEW_EVENT(4, OnContextMenuEvent, kLong3)
    SHEET_VIEW_EVENT(8, OnCharFormatChangedEvent, kSixteenBools)
    SHEET_VIEW_EVENT(9, OnCaretEvent, kLong)
    SHEET_VIEW_EVENT(12, OnFilesDroppedEvent, kDropped)
    SHEET_VIEW_EVENT(21, OnStatusTextEvent, kLong)
    SHEET_VIEW_EVENT(24, OnInquireInstruction, kLong3)
    SHEET_VIEW_EVENT(44, OnCanCopySelectionEvent, kBoolOut)
    SHEET_VIEW_EVENT(45, OnDuplicateFrameEvent, kShortLong2)
    SHEET_VIEW_EVENT(46, OnFrameRectChangedEvent, kShortLong)
    SHEET_VIEW_EVENT(47, OnFrameRectStoredEvent, kShortLong)
    SHEET_VIEW_EVENT(48, OnUndoEvent, kBool)
    SHEET_VIEW_EVENT(49, OnSelectionEvent, kNone)
    SHEET_VIEW_EVENT(50, OnNextRecordEvent, kNextRecord)
    SHEET_VIEW_EVENT(51, OnFrameDoubleClickEvent, kShortLong)
    SHEET_VIEW_EVENT(52, OnZoomEvent, kLong)
    SHEET_VIEW_EVENT(53, OnCreateObjectFrameEvent, kLong5)
    SHEET_VIEW_EVENT(54, OnDeleteFrameEvent, kLong)
    SHEET_VIEW_EVENT(55, OnFrameTipTextEvent, kLongTextOut)
    SHEET_VIEW_EVENT(56, OnTextEditEvent, kBoolLong)
FW_END_EVENTSINK_MAP()

#undef SHEET_VIEW_EVENT

bool IsPictureFileName(const std::wstring& path) {
    const std::size_t dot = path.rfind(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    // A dot before the last slash belongs to a folder: in C:\a.b\photo the file itself has no
    // extension.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return false;
    const std::wstring extension = Upper(path.substr(dot));
    const std::wstring filter = Upper(kPictureFilter);
    // Walks the filter entry by entry. The first one, "*.BMP", starts at 0 and ends at 5, so the
    // four characters from 1 are compared and the next entry starts at 6. The whole extension has
    // to match, so ".JP" does not pass for ".JPG". After the last entry, which has no semicolon,
    // the position lies past the end and the loop stops.
    for (std::size_t at = 0; at < filter.size();) {
        std::size_t end = filter.find(L';', at);
        if (end == std::wstring::npos)
            end = filter.size();
        // Each entry is "*" and its extension.
        if (filter.compare(at + 1, end - at - 1, extension) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

PCXDOC CCardEngineEvents::ActiveDoc() const { return m_document ? m_document->GetActiveDoc() : nullptr; }

// Turns the kind and number of an event into an area index. A failure has already been shown to
// the user when this returns a negative value, so callers just give up.
int CCardEngineEvents::AreaOfPair(PCXDOC document, int kind, int number) const {
    const int index = PCX_GetNumberFromZuri(document, kind, number);
    if (index < 0)
        ShowEngineError(document);
    return index;
}

bool CCardEngineEvents::ShowMenu(UINT menu, POINT at) const { return ShowFrameMenu(menu, at, m_owner); }

void CCardEngineEvents::RepaintFrame() const {
    // UpdateWindow paints what is pending at once, so the area a message box covered is redrawn
    // before the engine carries on.
    if (const IPaneHost* host = GetPaneHost())
        ::UpdateWindow(host->GetFrameWindow());
}

BOOL CCardEngineEvents::OnContextMenuEvent(UINT, long kind, long x, long y) {
    PCXDOC document = ActiveDoc();
    if (!document)
        return FALSE;
    const int area = SelectedFrameArea(document);
    // With no current selected frame the record is null and the type passed below is -1, a value
    // the inside menus have an entry for.
    const PcxAreaRecord* record = area >= 0 ? PCX_GetAreaData(document, area) : nullptr;
    const IPaneHost* host = GetPaneHost();
    // Stamps and customer barcodes are object frames the program knows by
    // their class; none is hosted yet, so no object frame is one of them.
    const ContextMenuChoice choice = ChooseContextMenu(static_cast<int>(kind), host && host->GetMode() == kModeFront,
                                                       PCX_GetCharacterFormatMode(document) != 0,
                                                       record ? record->areaType : -1, false);
    if (!choice.menu)
        return FALSE;
    const bool shown = ShowMenu(choice.menu, POINT{x, y});
    // The event counts as answered when the menu was really shown and the choice claims it; a menu
    // over an object frame is shown but still reported as FALSE.
    return shown && choice.answer;
}

// Goes through the dropped names in order. Pictures are placed on the active card; other files,
// and pictures dropped in address book mode or with no document, are passed to the host to open.
BOOL CCardEngineEvents::OnFilesDroppedEvent(UINT, short count, IDispatch* files, long x, long y) {
    IPaneHost* host = GetPaneHost();
    const bool addressBook = host && host->GetMode() == kModeAddressBook;
    constexpr long kNextPictureStep = 500;
    BOOL result = TRUE;
    bool pictures = false;
    for (long n = 1; n <= count; ++n) {
        const std::wstring name = DroppedName(files, n);
        if (name.empty())
            continue;
        // Asked again for each name, since opening an earlier file in the same drop can leave
        // another document active.
        PCXDOC document = ActiveDoc();
        if (document && !addressBook && IsPictureFileName(name)) {
            if (const std::uint32_t code = DropPictureFile(document, name, x, y, count))
                ShowErrorCode(code);
            pictures = true;
            // Shifts the next picture right and down so that it does not cover the last one: three
            // pictures dropped at x 1000 land at 1000, 1500 and 2000. The shift is made even if
            // this picture failed.
            x += kNextPictureStep;
            y += kNextPictureStep;
            continue;
        }
        const std::u16string path(name.begin(), name.end());
        // The first file that cannot be opened ends the loop, and the names after it are not
        // tried. Pictures already placed stay, and the view is still refreshed for them below.
        if (!host || !host->OpenFileList(std::span<const std::u16string>(&path, 1))) {
            result = FALSE;
            break;
        }
    }
    if (pictures && m_document)
        RefreshCardSheetView(m_document->GetCurrentSheetView());
    return result;
}

BOOL CCardEngineEvents::OnStatusTextEvent(UINT, long kind) {
    ICommandHost* host = GetCommandHost();
    CQxStatusBar* status = host ? host->GetStatusBar() : nullptr;
    if (!status)
        return TRUE;
    CQxStatusBar& bar = *status;
    // Kind 0 puts back the text that stood there before the hint. This relies on a hint and its
    // end coming in pairs, as there is room for one saved text.
    if (kind == 0) {
        bar.SetPaneText(0, 0, m_savedStatus.c_str(), 1);
        return TRUE;
    }
    const wchar_t* hint = DragStatusHint(static_cast<int>(kind));
    if (!hint)
        return FALSE;
    // Saved after the check for a hint, so that an unknown kind leaves the earlier text alone, and
    // before the pane is overwritten.
    m_savedStatus = bar.GetPaneText(0, 0);
    bar.SetPaneText(0, 0, hint, 1);
    return TRUE;
}

BOOL CCardEngineEvents::OnInquireInstruction(UINT, long code, long style, long) {
    const auto value = static_cast<std::uint32_t>(code);
    switch (value) {
    // These codes are plain messages: they are shown and no answer is handed back to the engine.
    // The default branch returns the button the user chose.
    case 0x01010001:
    case 0x0101000A:
    case 0x010113EE:
    case 0x0101141E:
        ShowErrorCode(value);
        break;
    default:
        // Asked with the engine's buttons; the button chosen is the answer.
        if (PCXDOC document = ActiveDoc())
            PCX_SetInquireInstructionResult(document, AskMessageCode(value, {}, static_cast<int>(style)));
        break;
    }
    RepaintFrame();
    return TRUE;
}

// The callback is optional; without one the engine is told that there is no next record.
BOOL CCardEngineEvents::OnNextRecordEvent(UINT, long, int* next, short value) {
    *next = m_nextRecord && m_nextRecord(value) ? 1 : 0;
    return TRUE;
}

BOOL CCardEngineEvents::OnCanCopySelectionEvent(UINT, int* mayCopy) {
    PCXDOC document = ActiveDoc();
    const int count = document ? PCX_GetAreaCount(document) : -1;
    // Starts as true when there is a document, so an empty selection may copy. One object frame
    // among the selected ones ends the loop and refuses the whole selection. Without a document
    // the count is -1 and the answer is 0.
    bool all = count >= 0;
    for (int i = 0; all && i < count; ++i) {
        if (!PCX_IsSelected(document, i))
            continue;
        // Object frames (stamps, barcodes and embedded objects) do not copy.
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        all = area && area->areaType != 7 && area->areaType != 8;
    }
    if (mayCopy)
        *mayCopy = all ? 1 : 0;
    return TRUE;
}

// Makes the record for a frame that the engine has duplicated: finds the source area by frame id,
// creates a new area of the same type, copies the contents over and ties the copy to the target
// frame.
BOOL CCardEngineEvents::OnDuplicateFrameEvent(UINT, short kind, long source, long target) {
    const int sourceId = PCX_IndexToFrameID(kind, static_cast<int>(source));
    const int targetId = PCX_IndexToFrameID(kind, static_cast<int>(target));
    PCXDOC document = ActiveDoc();
    if (sourceId < 0 || targetId < 0 || !document)
        return FALSE;
    const int from = AreaOfFrameId(document, sourceId);
    const PcxAreaRecord* original = from >= 0 ? PCX_GetAreaData(document, from) : nullptr;
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!original || !data)
        return FALSE;
    const std::int32_t type = original->areaType;
    // The present count of the type is given as the new area's number, so with two such areas the
    // new one asks for number 2. The range check keeps the index inside areaCounts, which is read
    // here for types 0 to 10.
    const std::int32_t pair[2] = {type, type >= 0 && type <= 10 ? data->areaCounts[type] : 0};
    const int count = PCX_CreateNewArea(document, pair);
    // A new area is added at the end of the list, so its index is the returned count less one.
    PcxAreaRecord* copy = count > 0 ? PCX_GetAreaData(document, count - 1) : nullptr;
    if (!copy)
        return FALSE;
    // The new area keeps its own type and number; everything else is the source's.
    const std::int32_t number = copy->areaNumber;
    // The source is fetched again by index because creating an area may have moved the records;
    // the pointer taken earlier is not used from there on.
    const bool copied = CopyAreaData(*copy, *PCX_GetAreaData(document, from));
    copy->areaType = type;
    copy->areaNumber = number;
    copy->frameId = targetId;
    // Type, number and frame id are put right before this check, so that the half-copied area is
    // deleted as a consistent record.
    if (!copied) {
        PCX_DeleteArea(document, count - 1);
        return FALSE;
    }
    // The copied rectangle is still the source's, so it is replaced by the one the target frame
    // really has.
    PCX_GetFrameRectZuri(document, count - 1, &copy->rect);
    PCX_BackupData(document, count - 1);
    return TRUE;
}

// Shared by the two frame rectangle events. With layout the area's contents are laid out again for
// the new rectangle; without it the new state is merely backed up.
BOOL CCardEngineEvents::UpdateFrameRect(bool withLayout, int kind, int number) {
    PCXDOC document = ActiveDoc();
    if (!document)
        return FALSE;
    const int index = AreaOfPair(document, kind, number);
    if (index < 0)
        return FALSE;
    PcxAreaRecord* area = PCX_GetAreaData(document, index);
    if (!area)
        return FALSE;
    // The undo data has to be stored before the next line overwrites the rectangle, or undoing
    // would bring back the new place.
    PCX_UndoStoreData(document, 10, area);
    const bool read = PCX_GetFrameRectZuri(document, index, &area->rect) != 0;
    PCX_SetStateFlag(document, kStateFrameMoving);
    // A layout error is shown but does not cut the function short, so the moving flag set above is
    // cleared on both paths. The event still counts as handled, and the user has already seen the
    // message.
    if (!withLayout)
        PCX_BackupData(document, index);
    else if (!read || !CCardDocument::LayoutArea(document, index))
        ShowEngineError(document);
    PCX_ClearStateFlag(document, kStateFrameMoving);
    return TRUE;
}

BOOL CCardEngineEvents::OnFrameRectChangedEvent(UINT, short kind, long number) {
    PCXDOC document = ActiveDoc();
    const int index = document ? AreaOfPair(document, kind, static_cast<int>(number)) : -1;
    const PcxAreaRecord* area = index >= 0 ? PCX_GetAreaData(document, index) : nullptr;
    if (area && IsStampArea(*area)) {
        // The stamp's texts follow the new size; the frame keeps the stamp's own size.
        PcxRect rect{};
        // The new rectangle is read into a local and handed to SyncStampToFrame. A stamp does not
        // go through UpdateFrameRect, which would write it into the record and lay the area out.
        if (!PCX_GetFrameRectZuri(document, index, &rect))
            return FALSE;
        if (const std::uint32_t code = SyncStampToFrame(document, index, rect))
            ShowErrorCode(code);
        return TRUE;
    }
    if (area && IsCustomerBarcodeArea(*area)) {
        // The bars keep their print size: the frame takes the new place and
        // the barcode's own size again, both one step.
        const CUndoGroupScope group(document);
        // The general update comes first and the refit second, as the refit corrects the size that
        // the update has just taken from the frame. It is left out if the update did not happen.
        const BOOL updated = UpdateFrameRect(true, kind, static_cast<int>(number));
        if (updated)
            if (const std::uint32_t code = RefitCustomerBarcode(document, index))
                ShowErrorCode(code);
        return updated;
    }
    return UpdateFrameRect(true, kind, static_cast<int>(number));
}

// The same lookup and undo step as for a changed rectangle, but the contents are not laid out
// again.
BOOL CCardEngineEvents::OnFrameRectStoredEvent(UINT, short kind, long number) {
    return UpdateFrameRect(false, kind, static_cast<int>(number));
}

BOOL CCardEngineEvents::OnUndoEvent(UINT, long restore) {
    PCXDOC document = ActiveDoc();
    if (!document)
        return FALSE;
    // The engine's 0 means success, so the comparison turns it into TRUE for the event.
    if (restore == 0)
        return PCX_OnUndoStart(document) == 0;
    if (restore != 1)
        return FALSE;
    std::int32_t values[2] = {-1, 0};
    const int result = PCX_UndoRestore(document, values);
    if (values[0] == 5) {
        // Kinds 1 to 5 become bits 0 to 4: a value of 3 sets 1 << 2, which is 4. They add up until
        // TakeUndoRestoreKinds collects them. A value outside the range sets no bit, yet the event
        // still counts as handled.
        if (values[1] >= 1 && values[1] <= 5)
            m_undoRestoreKinds |= 1 << (values[1] - 1);
        return TRUE;
    }
    return result == 0;
}

int CCardEngineEvents::TakeUndoRestoreKinds() {
    // Reading clears the bits, so a restore is reported once.
    const int kinds = m_undoRestoreKinds;
    m_undoRestoreKinds = 0;
    return kinds;
}

BOOL CCardEngineEvents::OnSelectionEvent(UINT) {
    OnSelectionChanged(ActiveDoc());
    return FALSE;
}

// Returns 1 when the states were recorded and 0 when the change was passed over. While the
// select-all flag is set, or the engine has its select event disabled, nothing is counted and the
// listener is not called.
int CCardEngineEvents::OnSelectionChanged(PCXDOC document) {
    if (!document || !m_document || m_document->HasFlag(CCardDocument::kSelectingAllFlag) ||
        !PCX_GetEnableSelectEvent(document))
        return 0;
    ++m_selectionsHandled;
    // The listener is called before the hosts are checked, so it hears of the change even where
    // there is no command host or pane host.
    if (m_selectionListener)
        m_selectionListener();
    ICommandHost* commands = GetCommandHost();
    IPaneHost* panes = GetPaneHost();
    if (!commands || !panes)
        return 0;
    // The batch lasts to the end of the function, so it spans both the recording of the states and
    // the screens being told. The current frame is set first, before the screens are told.
    CCmdStateBatch batch(&commands->GetCmdStatus());
    commands->SetCurrentFrame(RecordSelectionStates(document, batch));
    TellSelectionScreens(panes->GetScreenManager(), document, GetCurrentSettingScreen());
    return 1;
}

// Starts from a clean set of states, goes once through the areas and then settles the states that
// depend on the whole card. What is returned describes the current frame alone, while the some...
// flags sum up the whole selection.
CurrentFrameKind RecordSelectionStates(PCXDOC document, CCmdStateBatch& batch) {
    for (const std::uint32_t id : kFrameTypeStates)
        batch.Enable(id);
    const int frameId = PCX_GetFIDOfCurrentSelectFrame(document);
    const int count = PCX_GetAreaCount(document);
    int selected = 0;
    bool messageFrame = false;
    CurrentFrameKind current;
    bool someCopyable = false, someFeature2 = false, somePicture = false;
    for (int i = 0; i < count; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        // Stands before the test for selection because it asks whether the card has such a frame
        // at all, selected or not.
        messageFrame = messageFrame || (area && area->areaType == 10);
        if (!area || !PCX_IsSelected(document, i))
            continue;
        ++selected;
        somePicture = somePicture || area->areaType == 5;
        someCopyable = someCopyable || AreaSupportsFeature(document, i, 0);
        someFeature2 = someFeature2 || AreaSupportsFeature(document, i, 2);
        // From here on the loop deals with the current frame. Other selected frames have already
        // added to the count and the flags above.
        if (area->frameId != frameId)
            continue;
        // The edit bar's tools and frame-kind picture follow the current frame.
        current.type = area->areaType;
        current.embedded = IsStampArea(*area)             ? EmbeddedKind::kStamp
                           : IsCustomerBarcodeArea(*area) ? EmbeddedKind::kBarcode
                                                          : EmbeddedKind::kOther;
        // An inserted item whose first element is the record's own (the
        // element list, not the addressee elements).
        const PcxElementList& items = area->elementList;
        current.personal = area->areaType == 9 && items.elementCount > 0 && items.elements &&
                           items.elements[0].source == -1;
        current.behindBackground = area->areaType == 5 && IsFrameBehindBackground(document, i);
        // A stamp or customer barcode is an area of type 8 as well, but it disables a state of its
        // own in place of the one that the table gives for type 8.
        if (area->areaType == 8 && IsStampArea(*area))
            batch.Disable(0x0F80005C);
        else if (area->areaType == 8 && IsCustomerBarcodeArea(*area))
            batch.Disable(0x0F80005D);
        else
            for (const SelectionState& state : kSelectionStates)
                if (state.type == area->areaType)
                    batch.Disable(state.id);
        if (area->areaType == 6 && !PCX_GetCharacterFormatFrame(document, i))
            batch.Disable(0x0F80005E);
        if (IsOwnItem45Frame(document, i))
            batch.Disable(0x0F800060);
        // A decoration whose shape the text follows.
        if (AreaSupportsFeature(document, i, 3) && (area->flags & kTextFollowsShape) && area->decorationOn)
            batch.Disable(0x0F800061);
    }
    if (!someCopyable)
        batch.Disable(0x0F80004B);
    if (!someFeature2)
        batch.Disable(0x0F80004C);
    if (selected == 0)
        batch.Disable(0x0F800017);
    current.noneSelected = selected == 0;
    // These states read the other way round from their calls: a condition that holds is recorded
    // by disabling its id, and one that does not by enabling it. Setting both ways also suits ids
    // that the first loop does not reset, such as 0x0F800018.
    const auto set = [&batch](std::uint32_t id, bool on) { on ? batch.Disable(id) : batch.Enable(id); };
    // The selection holds an object: another program's in the current frame
    // (its verbs and conversion are offered) or a picture, whose frames stand
    // for the picture control (the view says which kind it is).
    set(kHasObjectState, somePicture || (current.type == 8 && current.embedded == EmbeddedKind::kOther));
    // Which of the addressee's postal code, address and name are shown.
    bool keyShown = false;
    // Each visible part disables its own state, key 1 for instance 0x0F800063. If none of the
    // three is visible, the state set right after the loop is disabled instead.
    for (const auto& [key, id] : {std::pair{0, 0x0F800062u}, std::pair{1, 0x0F800063u}, std::pair{2, 0x0F800064u}}) {
        if (IsAreaKeyVisible(document, key)) {
            batch.Disable(id);
            keyShown = true;
        }
    }
    set(0x0F800018, !keyShown);
    // The sender's frames: the commands of the sender and its postal code
    // follow whether the card has them and shows the sender.
    const bool senderPair = (FindAreaOfType(document, 3) >= 0 || FindAreaOfType(document, 4) >= 0) &&
                            IsAreaKeyVisible(document, 3);
    set(0x0F800016, senderPair);
    set(0x0F800019, !senderPair);
    // Whether the card has a one-line message frame and a customer barcode.
    set(0x0F800053, messageFrame);
    set(0x0F80005F, FindCustomerBarcodeArea(document) >= 0);
    return current;
}

BOOL CCardEngineEvents::OnFrameDoubleClickEvent(UINT, short kind, long number) {
    // kind is a short, so the 0x8000 bit is its sign. Such a pair is dropped quietly here, because
    // AreaOfPair would show an error message if it found no area for it.
    if ((kind & 0x8000) && number < 0)
        return FALSE;
    PCXDOC document = ActiveDoc();
    if (!document)
        return FALSE;
    const int index = AreaOfPair(document, kind, static_cast<int>(number));
    const PcxAreaRecord* area = index >= 0 ? PCX_GetAreaData(document, index) : nullptr;
    if (!area)
        return FALSE;
    // An object frame is edited by its object's program.
    constexpr std::int32_t kObjectFrame = 8;
    if (area->areaType == kObjectFrame) {
        // The command is posted instead of the object being opened here, inside the engine's
        // event. The event is answered with TRUE even without a command host.
        if (ICommandHost* host = GetCommandHost())
            host->PostCommand(ID_オブジェクトの編集);
        return TRUE;
    }
    OpenFrameSettings(document, index);
    return TRUE;
}

BOOL CCardEngineEvents::OnZoomEvent(UINT, long percent) {
    if (PCXDOC document = ActiveDoc()) {
        const PcxDocumentData* record = PCX_GetDocumentData(document);
        // The same three values as in CCardDocument::ReapplyDocumentSettings: zoom by percent on,
        // the fit mode kept as it was, and the new percentage.
        const std::int32_t zoom[3] = {1, record ? record->fitMode : 0, static_cast<std::int32_t>(percent)};
        PCX_SetDocumentZoom(document, zoom);
    }
    return FALSE;
}

BOOL CCardEngineEvents::OnCreateObjectFrameEvent(UINT, long frameId, long top, long left, long bottom, long right) {
    constexpr std::int32_t kObjectFrame = 8;
    PCXDOC document = ActiveDoc();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return FALSE;
    // As when a frame is duplicated, the present count of the type serves as the new area's
    // number, and the new area is found at the end of the list.
    const std::int32_t pair[2] = {kObjectFrame, data->areaCounts[kObjectFrame]};
    const int count = PCX_CreateNewArea(document, pair);
    PcxAreaRecord* area = count >= 1 ? PCX_GetAreaData(document, count - 1) : nullptr;
    if (!area)
        return FALSE;
    area->decorationOn = 0;
    // This link is what later events, such as deleting the frame or asking for its tip, use to
    // find the area through AreaOfFrameId.
    area->frameId = static_cast<std::int32_t>(frameId);
    // The event gives top before left and bottom before right, while PcxRect takes left, top,
    // right, bottom, so the values change places here.
    area->rect = PcxRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                         static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    PCX_BackupData(document, count - 1);
    return TRUE;
}

BOOL CCardEngineEvents::OnDeleteFrameEvent(UINT, long frameId) {
    PCXDOC document = ActiveDoc();
    const int index = document ? AreaOfFrameId(document, static_cast<std::int32_t>(frameId)) : -1;
    return index >= 0 && PCX_DeleteArea(document, index) != 0;
}

BOOL CCardEngineEvents::OnFrameTipTextEvent(UINT, long frameId, VARIANT* text) {
    PCXDOC document = ActiveDoc();
    const int index = document ? AreaOfFrameId(document, static_cast<std::int32_t>(frameId)) : -1;
    const PcxAreaRecord* area = index >= 0 ? PCX_GetAreaData(document, index) : nullptr;
    // The tip is written through the variant, so it must hold a string by reference. If a check
    // fails or the tip is empty, the engine's own string is left as it is.
    if (!area || !text || text->vt != (VT_BYREF | VT_BSTR) || !text->pbstrVal)
        return FALSE;
    // Built before the old string is freed, so an empty tip can still leave with the caller's
    // string in place. After that the old one is freed first, as overwriting the pointer would
    // leak it.
    const std::wstring tip = FrameTipText(*area);
    if (tip.empty())
        return FALSE;
    ::SysFreeString(*text->pbstrVal);
    *text->pbstrVal = ::SysAllocStringLen(tip.data(), static_cast<UINT>(tip.size()));
    return TRUE;
}

BOOL CCardEngineEvents::OnTextEditEvent(UINT, long start, long frameId) {
    PCXDOC document = ActiveDoc();
    if (!document)
        return TRUE;
    // Undo is cleared both when typing starts and when it ends, so steps from one side of a text
    // edit cannot be undone on the other.
    PCX_UndoClear(document);
    const int index = AreaOfFrameId(document, static_cast<std::int32_t>(frameId));
    if (start) {
        if (index >= 0)
            PCX_SetNormalCharCode(document, index);
        const PcxAreaRecord* area = index >= 0 ? PCX_GetAreaData(document, index) : nullptr;
        // Must exist before OpenPalette, which does nothing without it. Replacing the state also
        // drops a palette left from an earlier text edit.
        m_textEdit = std::make_unique<CTextEditState>();
        m_textEdit->frameId = static_cast<std::int32_t>(frameId);
        // With no area found for the frame id the direction falls back to 1.
        m_textEdit->direction = area ? area->writingDirection : 1;
        // The palette comes with text formatted character by character; in a
        // plain frame its commands would only be refused.
        if (index >= 0 && PCX_GetCharacterFormatFrame(document, index))
            OpenPalette();
    } else {
        m_textEdit.reset();
    }
    return TRUE;
}

// Creates the palette on first use in a text edit and opens it if it is closed. The object stays
// in m_textEdit, so closing and reopening it keeps the same one until the edit ends.
void CCardEngineEvents::OpenPalette() {
    if (!m_textEdit)
        return;
    const IPaneHost* host = GetPaneHost();
    if (!m_textEdit->palette) {
        // Passed as a function rather than a value, so that the palette can ask for the condition
        // as it stands at that moment.
        auto blocked = [] {
            ICommandHost* commands = GetCommandHost();
            return commands && commands->GetCmdStatus().IsConditionSet(CCharFormatDialog::kStepsBlocked) != 0;
        };
        // The lambda holds this, which is sound because the palette belongs to m_textEdit, a
        // member of this same object, and goes when it goes.
        m_textEdit->palette = std::make_unique<CCharFormatDialog>(
            m_charFormat, m_textEdit->direction, [this] { return ActiveDoc(); }, blocked);
    }
    // After a change made on the palette the typing goes on in the card.
    if (m_document)
        m_charFormat.SetFocusTarget(m_document->GetCurrentSheetView());
    if (!m_textEdit->palette->IsOpen())
        m_textEdit->palette->Open(host ? host->GetFrameWindow() : m_owner);
}

// Opens the palette on request, also after the user has closed it. It needs both a running text
// edit and the character format mode; an open palette is just brought to the front.
bool CCardEngineEvents::ShowCharFormatPalette() {
    PCXDOC document = ActiveDoc();
    if (!m_textEdit || !document || !PCX_GetCharacterFormatMode(document))
        return false;
    if (m_textEdit->palette && m_textEdit->palette->IsOpen()) {
        ::SetActiveWindow(m_textEdit->palette->GetHwnd());
        return true;
    }
    OpenPalette();
    // Asked again after the attempt, so the result tells whether the palette is really open.
    return m_textEdit->palette && m_textEdit->palette->IsOpen();
}

// A closed or missing palette needs no refresh, yet the event is still answered with TRUE as long
// as text is being edited.
BOOL CCardEngineEvents::OnCharFormatChangedEvent(UINT) {
    if (!m_textEdit)
        return FALSE;
    if (m_textEdit->palette && m_textEdit->palette->IsOpen())
        m_textEdit->palette->RequestRefresh();
    return TRUE;
}

BOOL CCardEngineEvents::OnCaretEvent(UINT id, long kind) {
    // Four kinds of caret event are treated like a change of format, so that an open palette is
    // refreshed. Other kinds are answered with FALSE, and so are these four when no text is being
    // edited.
    if (kind != 6 && kind != 7 && kind != 10 && kind != 11)
        return FALSE;
    return OnCharFormatChangedEvent(id);
}
