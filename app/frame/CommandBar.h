#pragma once
// CPtaCommandBar: the picture bar at the top of the main window, one per kind
// (0 front design, 1 back design, 2 address book, 3 list printing), with the
// large buttons of the modes, the setting screens, saving, printing, help
// and exit. Help and exit stay at the right edge; of clicks less than 300 ms
// apart only the first sends its command, and each click on an enabled
// button sounds. The bar draws its buttons itself, each state's picture
// composed on that state's background (CCommandBarImages). Pictures stand in
// the gaps between the groups, a filler covers the empty stretch before help
// and exit, and on the front bar a band runs over the card screens' buttons.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/frame/CommandBarImages.h"
#include "uilib/bars/QxToolBar.h"

struct CommandBarItem {
    UINT command;
    const char* image;   // the picture's name after its size (TB<side><image>)
    bool groupStart;     // a picture stood before it: a gap
};

// A picture between two groups of buttons: a child window with its own id,
// standing in the gap after the button with the command.
struct CommandBarPicture {
    UINT controlId;
    const char* image;   // the picture's name after its size (TB<side><image>)
    UINT after;
};

class CUserSettings;

class CPtaCommandBar : public CQxToolBar {
    FW_DECLARE_DYNCREATE(CPtaCommandBar)
public:
    static constexpr UINT_PTR kClickTimer = 145;
    static constexpr UINT kRepeatMs = 300;
    static constexpr int kClickSound = 5;

    // The buttons of a kind in order, empty for other kinds.
    static std::span<const CommandBarItem> Items(int kind);
    // The index of the exit button among the buttons (the last).
    static int ExitIndex(int kind);
    // The pictures of a kind between its groups, empty for other kinds.
    static std::span<const CommandBarPicture> Pictures(int kind);
    // The ids of the filler before help and of the front bar's band.
    static constexpr UINT kFillerId = 141;
    static constexpr UINT kBandId = 140;
    // The band's height: the margin above the buttons' pictures.
    static constexpr int kBandHeight = 4;
    // The screen's logical pixels per inch as a class: below 120 0, below
    // 144 1, below 192 2, else 3. Each class has its own picture size.
    static int ResolutionClass(int dpi);
    static int PictureSide(int dpi);
    // The room between two groups of buttons: two fifths of a button.
    static int GroupGap(int dpi);
    // The bitmap resource of an item's picture at that resolution.
    static std::string PictureName(const CommandBarItem& item, int dpi);
    static std::string PictureName(const CommandBarPicture& picture, int dpi);
    // What the item's picture stands on: the mode buttons have their own.
    static CCommandBarImages::Backdrop BackdropOf(const CommandBarItem& item);
    // The kind's item with the command (the unfinished exit counts as the
    // exit), or null.
    static const CommandBarItem* FindItem(int kind, UINT command);

    // Set before Create; fills the bar from its table.
    void SetKind(int kind) { m_nKind = kind; }
    // Where the click sound's switch and files are read; none: silent.
    void SetSettings(CUserSettings* settings) { m_pSettings = settings; }
    int GetKind() const { return m_nKind; }
    // Puts the kind's buttons on the bar; a bar gets them when first shown.
    BOOL Setup();
    bool IsSetUp() const { return m_bSetUp; }
    ~CPtaCommandBar() override;
    // Moves exit to the right edge and help just before it, and stretches
    // the filler across the gap before them.
    void AlignRight(int width);
    // The filler's window, null until the bar was aligned.
    HWND GetFiller() const { return m_hFiller; }
    HWND GetBand() const { return m_hBand; }
    // The exit button quits leaving the card unfinished (34781) or plainly.
    void SetExitCommand(bool unfinished);
    UINT GetExitCommand();

    // Docked along the top or bottom, the bar spans the frame, so that help
    // and exit can stand at its right end.
    CFwSize CalcDynamicLayout(int length, DWORD mode) override;

protected:
    void OnItemsPlaced() override;
    // Draws the bar's own buttons from their composed pictures.
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    FW_DECLARE_MESSAGE_MAP()
    void OnLButtonUp(UINT flags, CFwPoint point);
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);

    int m_nKind = -1;
    int m_nClicks = 0;
    bool m_bSetUp = false;
    CUserSettings* m_pSettings = nullptr;
    int m_nDpi = 96;
    std::unique_ptr<CCommandBarImages> m_pImages;
    HWND m_hFiller = nullptr;
    HBITMAP m_hFillerPicture = nullptr;
    HWND m_hBand = nullptr;
    HBITMAP m_hBandPicture = nullptr;
    std::vector<HWND> m_pictures;  // in the order of Pictures(kind)

private:
    // Makes the pictures' windows, hidden until placed; false when a
    // picture can't be had.
    bool CreatePictures();
    // Puts each picture in the gap after its button; none while the bar
    // stands upright or floats.
    void PlacePictures(bool shown);
    void HideStretches();
    // Covers the area of the window (made with the id when missing) with a
    // fresh picture tiled from the tile; an empty area hides it.
    void Stretch(HWND& window, HBITMAP& picture, UINT id, const char* tile, const RECT& area);
    RECT ItemRect(int index);
};
