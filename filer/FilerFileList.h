#pragma once
// The file list pane: a list-view control of the dialog, subclassed, whose
// items the listing window fills and whose texts and icons come from the
// listing window's item records on demand. A drag of the selection onto a
// folder of the list moves it there (Ctrl: copies); dragged out of the
// dialog it offers the files to other programs, and files dropped from
// other programs land in the folder under the cursor.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "filer/FilerNotify.h"
#include "viewsupport/win/FilerRecords.h"

namespace filer {

class CFilerDropTarget;
class CFilerEnumWnd;
struct PaneSubclass;

class CFilerFileList {
public:
    enum ViewType { kViewIcons = 0, kViewList = 3, kViewDetails = 4, kViewSmallIcons = 5 };

    CFilerFileList() = default;
    ~CFilerFileList();
    CFilerFileList(const CFilerFileList&) = delete;
    CFilerFileList& operator=(const CFilerFileList&) = delete;

    // Takes over the parent's list-view control of that id.
    bool Attach(CFilerEnumWnd* listing, int controlId, HWND parent);
    void Detach();
    HWND GetSafeHwnd() const { return m_hwnd; }
    int ControlId() const { return m_controlId; }

    int GetViewType() const;
    void SetViewType(int type);
    // Items first to last - 1 are added with texts on demand.
    void InsertItems(int first, int last);
    void DeleteAllItems();
    void SetImageList(HIMAGELIST images);
    void MarkSelectionCut();
    void ClearCutMarks();
    bool BeginLabelEdit();
    LRESULT NotifyParent(FilerNotify& record, int code);

    bool IsDragging() const { return m_dragItems.size() > 0; }
    // A keyboard move waits this long before the dialog's panes follow the
    // focused item, so that holding an arrow key shows only where it stops;
    // a click is followed at once.
    static constexpr UINT kFocusDelayMs = 500;
    // The headings of the details view, in the order of the listing's column ids (1 first).
    static std::vector<std::u16string> ColumnNames();
    bool FocusReactionPending() const { return m_focusTimer; }
    // The next focus change to index is the program's own and is followed at once.
    void ExpectFocus(int index);
    // The target other programs drop files on; null when OLE is not running.
    IDropTarget* DropTarget() const;

private:
    static PaneSubclass Subclass();
    static LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(NMHDR* header, bool& handled);
    void OnGetDispInfo(NMLVDISPINFOW* info);
    void InsertColumns();
    void StartDrag();
    void TrackDrag(POINT client);
    void EndDrag(POINT client, bool drop);
    int HitItem(POINT client) const;
    int DropTargetAt(POINT client) const;
    void HighlightDropItem(int index);
    // Where files dropped at a screen point land (highlighting it); a null
    // point takes the highlight away.
    std::wstring DropFolderAt(const POINT* screen);
    void OnFocusMoved(int index);
    void ReactToFocus();

    HWND m_hwnd = nullptr;
    HWND m_parent = nullptr;
    int m_controlId = 0;
    CFilerEnumWnd* m_listing = nullptr;
    std::vector<qn::vda::FilerItemPtr> m_dragItems;
    int m_dropHighlight = -1;
    CFilerDropTarget* m_dropTarget = nullptr;
    // The item a button press (or the program) is about to focus; its focus
    // change is followed at once. -1 when the next change comes from keys.
    int m_pendingItem = -1;
    bool m_focusTimer = false;
    bool m_labelEditOpen = false;  // an item's name is being edited
};

}  // namespace filer
