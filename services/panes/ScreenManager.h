#pragma once
// CScreenManager: the main frame's window table. Fourteen panes by id, the
// two child frames, and up to three columns with the pane shown in each and
// the pane shown there before. Panes on screen are told of shared changes.
// Panes are made on demand by id as children of the list window frame and
// moved into a column of the card window by exchanging ids and parents.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "services/panes/CardSideSwitch.h"

class CFwFrameWnd;
class CFwWnd;
struct CFwRuntimeClass;

// A pane of the window table; the table does not own it.
class CScreenPane {
public:
    virtual ~CScreenPane() = default;
    // A shared change made by another pane (or by the frame).
    virtual void OnScreenChange(int event, std::intptr_t data) = 0;
    // The pane's window, null for a pane without one.
    virtual CFwWnd* GetPaneWindow() { return nullptr; }
    // Makes, hidden, the next piece that the pane's first showing would make
    // while the user waits; false once nothing is left to make ahead.
    virtual bool PrepareAhead() { return false; }
    // Said before the window is made when it is made ahead, hidden: the
    // pane may leave what its first showing needs to PrepareAhead.
    virtual void MakeInPieces() {}
};

class CScreenManager {
public:
    static constexpr int kPaneCount = 14;
    static constexpr int kColumnCount = 3;
    static constexpr UINT kFirstPaneId = 0xE900;
    enum : int {
        kListPane = 0,
        kCardPane = 1,
        kAddressCardPane = 2,
        kBackSamplesPane = 3,
        kFrontSamplesPane = 4,
        kPictureScreenPane = 6,
        kTextScreenPane = 7,
        kSenderPane = 9,
        kListPrintPreviewPane = 11,
        kListPrintPane = 12,
        kListPrintTabPane = 13,
    };
    enum : int { kListFrame = 0, kCardFrame = 1 };

    // The frame's work mode, asked when the card pane is made (its side
    // follows the mode); without it the card pane starts on the back.
    void SetModeSource(std::function<int()> mode) { m_frameMode = std::move(mode); }

    // False for an id outside 0-13.
    bool SetPane(int id, CScreenPane* pane);
    CScreenPane* GetPane(int id) const;
    // A setting screen of the card editor (ids 3-7); null for other ids and
    // for a screen not made.
    CScreenPane* GetSettingScreenPane(int id) const;
    // The window of the pane of that id, or null.
    CFwWnd* GetPaneWnd(int id) const;
    // Id of a registered pane, -1 when it is not in the table.
    int FindPane(const CScreenPane* pane) const;
    // Forgets the pane (and takes it out of its column); the caller destroys it.
    void DestroyPane(int id);
    // Forgets the pane wherever it is registered (a pane that goes away).
    void ForgetPane(const CScreenPane* pane);
    // Forgets a window that goes away: a column's window or a child frame.
    void ForgetWindow(const CFwWnd* wnd);

    // Puts the panes in columns 0..; -1 ends the list. Each column keeps the
    // pane it showed before.
    void SetColumns(int column0, int column1 = -1, int column2 = -1);
    int GetColumnCount() const;
    // Pane id in that column; -1 for none or a window that is no pane.
    int GetColumnPane(int column) const;
    int GetPreviousColumnPane(int column) const;
    // The window shown in a column, pane or placeholder; null for none.
    CFwWnd* GetColumnWnd(int column) const;
    bool IsPaneShown(int id) const;

    // Tells every pane on screen but the sender; returns how many were told.
    int NotifyAll(const CScreenPane* sender, int event, std::intptr_t data);

    // Child frames: 0 the list window, 1 the card window.
    void SetChildFrame(int index, CFwFrameWnd* frame);
    CFwFrameWnd* GetChildFrame(int index) const;
    CFwFrameWnd* GetListFrame() const { return GetChildFrame(kListFrame); }
    // Makes the frame of that index on first use and brings it to the top;
    // the columns become the ones of that frame. Null on failure.
    CFwFrameWnd* ActivateChildFrame(int index);

    // The class of a pane id; null for ids without a pane (0, 8 and 10).
    static const CFwRuntimeClass* GetPaneClass(int id);
    // Lets a subsystem put its pane class in place of the placeholder.
    static void RegisterPaneClass(int id, const CFwRuntimeClass* paneClass);
    // The window name a pane of that id is created under ("" when none).
    static const char* GetPaneWindowName(int id);

    // Creates the pane of that id, hidden, under the list window frame.
    // False for ids without a class and when the pane cannot be made.
    // inPieces: made ahead while idle (CScreenPane::MakeInPieces).
    bool CreatePaneById(int id, bool inPieces = false);
    // Shows the pane of that id in a column, creating it first when needed.
    void ShowPaneById(int column, int id);
    // Puts pane into the column, hiding the pane shown there now.
    void ShowPaneInColumn(int column, CFwWnd* pane);
    // Hides the pane of every column.
    void HideColumnPanes();
    // Shows the pane of every column again (after HideColumnPanes).
    void ShowColumnPanes();
    // Lays out the child frames and columns: layout 0 the list window (one
    // column), 1 the card window (two columns), -1 the current one; an id
    // of -1 leaves its column as it is. Returns false when nothing changed.
    bool ArrangePanes(int layout, int id0, int id1, int id2, int activate);
    // A pane that comes on screen is told so by a message ArrangePanes
    // posts to it; this hands those messages over now, so that a caller that
    // paints at once paints the panes as they stay.
    void DeliverShownNotices();

    // Width of the card window's column 0; -1 unless two columns are shown.
    int GetCardColumnWidth() const;
    // Sets it, kept within the card window's client width; false unless
    // two columns are shown.
    bool SetCardColumnWidth(int width);

    // The addressee view (pane 1) shows side 0 (front) or 1 (back) of the
    // card; a message is shown when the side has no sheet and none opens.
    void SwitchCardViewSide(int side);
    // Where that message goes. The frame shows it once its mode switch is
    // over: a box opened in the middle of the switch would run messages (a
    // close among them) under it. Without a sink it is shown at once.
    void SetSideMessageSink(std::function<void(DWORD)> sink) { m_sideMessageSink = std::move(sink); }
    int GetCardViewSide() const { return m_cardSide.GetSide(); }
    // Pane 1's window carries its side as this property (side + 1), so that
    // the side can be seen from outside while the card view is not built.
    static constexpr wchar_t kCardSideProperty[] = L"PortacdCardSide";

    // The card window's splitter column 0 at the frame's width minus 450.
    static constexpr int kSettingColumnReserve = 450;

private:
    struct Column {
        CScreenPane* pane = nullptr;
        CFwWnd* wnd = nullptr;
        bool operator==(const Column&) const = default;
        bool Empty() const { return !pane && !wnd; }
    };
    Column ColumnOf(CFwWnd* wnd) const;
    void SetColumn(int column, const Column& value);
    void ResizeColumns(int count);
    // The active MDI child of the frame that holds the child frames.
    CFwFrameWnd* ActiveChildFrame() const;

    std::array<CScreenPane*, kPaneCount> m_panes{};
    std::array<Column, kColumnCount> m_columns{};
    std::array<Column, kColumnCount> m_previous{};
    int m_nColumns = 0;
    std::array<CFwFrameWnd*, 2> m_frames{};
    CCardSideSwitch m_cardSide;
    std::function<int()> m_frameMode;
    std::function<void(DWORD)> m_sideMessageSink;
};

// The main frame's table; null when the main window is not a CMainFrame.
CScreenManager* GetScreenManager();
