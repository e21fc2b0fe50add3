#pragma once
// CAddrListPane: the address list in the list window. It holds the engine's
// list control (7011), hands it to the engine, and turns its events into
// in-place editing of cells: a text editor (7009, the library's text edit,
// which also reports the reading of a name as it is typed, with the entry
// helper's place and name popups on addresses and names), or for items with
// a list of choices the library's combo (7010), placed over the current
// cell, committed with Enter, a row taken from the open list or when the
// focus leaves it, inside one undo step; Escape cancels. Mark cells toggle
// on Space or a click.
#include <windows.h>

#include <cstdint>

#include <functional>
#include <string>

#include "address/ListEditorSetup.h"
#include "address/ListReadingCapture.h"
#include "addressbook/Adl.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwWnd.h"
#include "services/records/RecordChange.h"

// What the pane hands the engine when it starts, and how it tells the rest
// of the program what changed.
struct ListPaneLinks {
    IAdlCommandStatus* status = nullptr;  // the frame's command status
    ADL_STATUSFUNC statusBar = nullptr;   // the record count and filter indicators
    ADL_INDEXFUNC indexBar = nullptr;     // the kana index bar
    std::function<void(int hint)> notify;  // the other panes
    // The honorific a new record starts with (the options' default).
    std::function<std::wstring()> defaultHonorific;
    // The list took (true) or lost (false) the keyboard focus: the main
    // window's keys follow.
    std::function<void(bool focused)> focusKeys;
};

class CAddrListPane : public CFwWnd, private IRecordChangeListener {
public:
    static constexpr UINT kListId = 7011;
    static constexpr UINT kEditId = 7009;
    static constexpr UINT kChoiceId = 7010;
    static constexpr int kHintSelection = 13;
    static constexpr int kHintZoom = 19;

    // The card follows the current record once the cursor has rested this long.
    static constexpr UINT kFollowDelay = 300;

    CAddrListPane();
    ~CAddrListPane() override;

    // A child of parent filling rect; false when the list control or the
    // engine hand-over fails.
    bool Create(CFwWnd* parent, const RECT& rect, ListPaneLinks links = {});

    HWND ListWindow() const { return m_list.m_hWnd; }
    HWND EditorWindow() const { return m_edit; }
    HWND ChoiceWindow() const { return m_choice; }
    bool IsEditing() const { return m_state == kEditing; }

    // Begins editing the current cell (with its text, or with `typed` in
    // place of it; `composing`: a composition begun on the list goes on in
    // the editor); false when the cell is not edited in place.
    bool BeginEdit(bool withText, const std::wstring& typed = {}, bool composing = false);
    // Writes the editor's text when it changed; hides the editor.
    void CommitEdit();
    void CancelEdit();
    // Enter: commits and moves on, or begins editing.
    void OnEnter();
    // A change the other panes announced (hint 19: the list was zoomed).
    void OnHint(int hint);
    HFONT EditorFont() const { return m_font; }

    // Told the record the cursor rests on, while the card follows the list;
    // it has every pane show it. Without one the entry cards are told here.
    void SetRecordFollower(std::function<void(int record)> follower) { m_follower = std::move(follower); }

protected:
    FW_DECLARE_MESSAGE_MAP()
    FW_DECLARE_EVENTSINK_MAP()
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnListGotFocus(WPARAM, LPARAM);
    LRESULT OnListLostFocus(WPARAM, LPARAM);
    LRESULT OnEditorKey(WPARAM key, LPARAM);
    LRESULT OnEditorFocusLost(WPARAM, LPARAM);
    LRESULT OnFollowTimer(WPARAM id, LPARAM);
    // The entry helper: a candidate went into the editor, or its popup was made anew.
    LRESULT OnEntryHelperNotice(WPARAM code, LPARAM lParam);
    LRESULT OnNameSpacingTip(WPARAM, LPARAM);
    // The readings the text editor reports while a name is typed.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Events of the list control.
    BOOL OnCellChanged();
    BOOL OnActivate(IDispatch* cell);
    BOOL OnPositionChanged(long x, long y);
    BOOL OnKeyPress(short* key);
    BOOL OnImeStart();
    BOOL OnCellClick(IDispatch* cell, long wasCurrent);
    BOOL OnColumnClick(IDispatch* cell);
    BOOL OnSelectionChanged(long selected);
    BOOL OnContextMenu(long where, long x, long y, IDispatch* cell);
    // Events of the editors: the choice's list closed; the text changed.
    BOOL OnChoiceClosed(long index, long committed);
    BOOL OnEditorChanged();

private:
    // The views were shown the current record again by someone else: that is
    // the record the card shows now, not the one last followed.
    void OnRecordChange(int, const RecordChange&) override {}
    void OnRefreshAll() override;

    enum State { kIdle = 1, kCommitted = 3, kCancelled = 4, kEditing = 5 };
    struct Cell {
        int item = 0;
        int rid = 0;
        int kind = 0;
        std::u16string text;
    };

    void TakeCurrentCell();
    // The command states that follow the cursor's cell.
    void UpdateCellConditions();
    void SetCondition(std::uint32_t id, bool set);
    void ToggleMark();
    void HideEditor();
    // The editor of the cell being edited: the choice field for items with a
    // list, else the text field.
    HWND ActiveEditor() const;
    // The choice field filled with the item's list; its text for the edit.
    std::wstring FillChoices(bool withText);
    // The entry helper's place or name popup on the text editor, for the
    // address's first line, the name and the joint names.
    void AttachEntryAssist();
    void DetachEntryAssist();
    // The editor's text into the cell being edited; false when refused.
    bool WriteText(const std::u16string& text);
    // The name-spacing tip, and the postal code or the address of the
    // cell's tab filled in where none was typed.
    void AfterTextWritten(std::int32_t rid, const std::u16string& text);
    bool WriteDate(const std::u16string& text);
    void UpdateFont();
    bool PlaceEditor();
    void SetEditorWindow(HWND editor);

    CFwWnd m_list;
    HWND m_edit = nullptr;
    HWND m_choice = nullptr;
    bool m_assisted = false;  // the entry helper watches the text editor
    HFONT m_font = nullptr;
    int m_fontZoom = 0;
    State m_state = kIdle;
    Cell m_cell;
    ListEditorSetup m_setup;
    CListReadingCapture m_reading;
    bool m_ready = false;
    ListPaneLinks m_links;
    std::function<void(int record)> m_follower;
    int m_followedRecord = 0;
};
