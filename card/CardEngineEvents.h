#pragma once
// CCardEngineEvents: the card window's answers to the events of the card
// view controls of its sheets. The views are children of the card pane, so
// their events arrive there and the pane hands them to this object's event
// map. Every handler works on the active sheet's document; an answer of 0
// leaves the event to the engine's own default.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/commands/ToolBoxTables.h"
#include "card/CharFormatCommands.h"
#include "card/CharFormatDialog.h"
#include "framework/FwCmdTarget.h"
#include "framework/FwEventSinkMap.h"
#include "layout/Pcx.h"

class CCardDocument;
class CCmdStateBatch;
class CMainFrame;

// Popup menu of a context-menu event: kind 1 the paper, 2-4 the text being
// formatted, 16 a frame, 18 a frame's inside. selectedType is the selected
// frame's type (-1 none); 0 means no menu.
struct ContextMenuChoice {
    UINT menu = 0;
    bool answer = false;  // whether the event counts as handled
};
ContextMenuChoice ChooseContextMenu(int kind, bool frontDesign, bool characterFormat, int selectedType,
                                    bool stampOrBarcode);
// The status line hint of a drag (kinds 3, 4, 5, 24); null for the others.
const wchar_t* DragStatusHint(int kind);
// Whether the file's extension is one of the picture formats (any case).
bool IsPictureFileName(const std::wstring& path);

// The command states that follow the selection of the document (the current
// frame's type, what the selected frames allow, which key frames the card
// shows), recorded in the batch; the current frame's kind for the edit bar.
CurrentFrameKind RecordSelectionStates(PCXDOC document, CCmdStateBatch& batch);

// The text being edited in place: its frame and writing direction, and the
// character-format palette while it is open.
struct CTextEditState {
    std::int32_t frameId = -1;
    int direction = 1;  // 1 vertical, 2 horizontal
    std::unique_ptr<CCharFormatDialog> palette;
};

// The control ids of the sheet views: 100 + number with bit 0x20 set for the
// back and cleared for the front (68 ... 163).
inline constexpr UINT kFirstSheetViewId = 64;
inline constexpr UINT kLastSheetViewId = 164;

class CCardEngineEvents : public CFwCmdTarget {
public:
    // owner: the window the views belong to (for menus and repaints).
    CCardEngineEvents(HWND owner, CCardDocument* document) : m_owner(owner), m_document(document) {}
    void SetDocument(CCardDocument* document) { m_document = document; }
    const CTextEditState* GetTextEditState() const { return m_textEdit.get(); }
    // The card window's one character-format command object.
    CCharFormatCommands& CharFormatCommands() { return m_charFormat; }
    // The palette of the text being edited: brought forward, or opened when
    // closed; false while no text is edited character by character.
    bool ShowCharFormatPalette();
    // The undo-restore kinds (bits 0x01-0x10) noted since the last take.
    int TakeUndoRestoreKinds();
    // The selection's command states; 0 when nothing was done.
    int OnSelectionChanged(PCXDOC document);
    // How many selection changes were handled (not held back by the card document).
    int GetSelectionsHandled() const { return m_selectionsHandled; }
    // Told after every selection change handled (the tool windows that follow it).
    void SetSelectionListener(std::function<void()> listener) { m_selectionListener = std::move(listener); }

    BOOL OnContextMenuEvent(UINT id, long kind, long x, long y);
    BOOL OnFilesDroppedEvent(UINT id, short count, IDispatch* files, long x, long y);
    BOOL OnStatusTextEvent(UINT id, long kind);
    BOOL OnInquireInstruction(UINT id, long code, long style, long value);
    BOOL OnCanCopySelectionEvent(UINT id, int* mayCopy);
    // A frame copied in the view (Ctrl+drag): the copy becomes an area of
    // the source's type with the source's fields, the new frame id and the
    // rectangle the view gave it.
    BOOL OnDuplicateFrameEvent(UINT id, short kind, long source, long target);
    BOOL OnFrameRectChangedEvent(UINT id, short kind, long number);
    BOOL OnFrameRectStoredEvent(UINT id, short kind, long number);
    BOOL OnUndoEvent(UINT id, long restore);
    BOOL OnSelectionEvent(UINT id);
    BOOL OnFrameDoubleClickEvent(UINT id, short kind, long number);
    BOOL OnZoomEvent(UINT id, long percent);
    // An object the view took in (dropped or pasted): a new object frame
    // (type 8) with the view's frame id and rectangle.
    BOOL OnCreateObjectFrameEvent(UINT id, long frameId, long top, long left, long bottom, long right);
    BOOL OnDeleteFrameEvent(UINT id, long frameId);
    // The tip of a frame: written into text (a string by reference); 0
    // when no area has the frame id or its type has no tip.
    BOOL OnFrameTipTextEvent(UINT id, long frameId, VARIANT* text);
    BOOL OnTextEditEvent(UINT id, long start, long frameId);
    // The format at the caret changed (8), the caret moved or the text
    // changed (9: kinds 6, 7, 10, 11): the open palette shows it again.
    BOOL OnCharFormatChangedEvent(UINT id);
    BOOL OnCaretEvent(UINT id, long kind);
    // The next-record event (50) of a card print run: answered by the run
    // in progress (SetNextRecordHandler), no while none runs.
    BOOL OnNextRecordEvent(UINT id, long reserved, int* next, short value);
    void SetNextRecordHandler(std::function<bool(short)> handler) { m_nextRecord = std::move(handler); }

protected:
    FW_DECLARE_EVENTSINK_MAP()

private:
    PCXDOC ActiveDoc() const;
    // Number of a (kind, number) pair to an area index; the engine's error is
    // shown for a pair that names no area.
    int AreaOfPair(PCXDOC document, int kind, int number) const;
    BOOL UpdateFrameRect(bool withLayout, int kind, int number);
    bool ShowMenu(UINT menu, POINT at) const;
    void RepaintFrame() const;

    HWND m_owner;
    CCardDocument* m_document;
    void OpenPalette();

    CCharFormatCommands m_charFormat;
    std::unique_ptr<CTextEditState> m_textEdit;
    std::wstring m_savedStatus;
    int m_undoRestoreKinds = 0;
    int m_selectionsHandled = 0;
    std::function<void()> m_selectionListener;
    std::function<bool(short)> m_nextRecord;
};
