#pragma once
// CListToolBarPanel: the address list's own toolbar under the list in the
// address-book mode: the zoom (its menu of presets, zoom in and out), the
// displayed items (the columns dialog or a registered column setting) and
// the kana index's form.
//
// Thin for now: plain buttons stand in for the library's bitmap and
// popup-menu buttons.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/FwWnd.h"

class CUserSettings;

struct ListToolBarLinks {
    // A command for the main window (34777, 32841, the kana index's form).
    std::function<void(UINT command)> sendCommand;
    // Tells the panes the list's zoom changed (hint 19) or its columns did.
    std::function<void(int hint)> notify;
    // Whether the kana index is shown, and in its tab form.
    std::function<bool()> kanaIndexShown;
    std::function<bool()> kanaIndexTabs;
    CUserSettings* settings = nullptr;  // the registered column settings
};

class CListToolBarPanel : public CFwWnd {
public:
    static constexpr UINT kZoomMenu = 7077;
    static constexpr UINT kZoomIn = 7076;
    static constexpr UINT kZoomOut = 7045;
    static constexpr UINT kItemsMenu = 7078;
    static constexpr UINT kKanaMenu = 7080;
    static constexpr UINT kAnyZoom = 34777;
    static constexpr UINT kColumnsDialog = 32841;
    static constexpr UINT kFirstRegistration = 10;
    static constexpr UINT kHideIndex = 34930;
    static constexpr UINT kIndexAsTabs = 34931;
    static constexpr UINT kIndexAsBar = 34932;
    static constexpr int kHintZoom = 19;

    bool Create(CFwWnd* parent, int width, ListToolBarLinks links);
    int Height() const { return m_height; }

    // The zoom the buttons step to: by 10 within 10-400.
    static int ZoomedIn(int zoom);
    static int ZoomedOut(int zoom);
    // The menus as they drop (the caller destroys them).
    static HMENU MakeZoomMenu(int zoom);
    static HMENU MakeItemsMenu(const std::vector<std::wstring>& registrations);
    static HMENU MakeKanaMenu(bool shown, bool tabs);

    // Carries out a menu entry or a button, as a click does.
    void Choose(UINT id);
    // Brings the zoom caption and buttons up to the engine's zoom.
    void ShowZoom();

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(HDC dc);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void DropMenu(UINT button, HMENU menu);
    void SetZoom(int zoom);

    ListToolBarLinks m_links;
    int m_height = 0;
};
