#pragma once
// CToolCheck: the bar under the address list on the print screen that walks
// through the records one by one, at a chosen speed, so that the user can
// check each card before printing; with menus of sorting, narrowing and
// printed marks, and the bulk entry of data.
//
// Thin for now: plain buttons stand in for the library's bitmap and
// popup-menu buttons.
#include <windows.h>

#include <functional>

#include "services/settings/DialogProfile.h"
#include "framework/FwWnd.h"

// The walking speed, in seconds per record (dialog profile 86, value 2).
class CToolCheckProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 86;
    CToolCheckProfile();
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;

    std::int16_t speed = 3;
};

struct ToolCheckLinks {
    // A command for the main window (record moves, the menus' entries).
    std::function<void(UINT command)> sendCommand;
    // Greys a dropping menu's entries as the main window's command states say.
    std::function<void(HMENU menu)> updateMenu;
    // Whether what would be printed holds address data, so that walking the
    // records shows something change.
    std::function<bool()> printsAddressData;
    // Per-addressee documents are chosen in the print panel.
    std::function<bool()> perRecordMode;
};

class CToolCheck : public CFwWnd {
public:
    enum : UINT {
        kStartStop = 7004, kSpeedMenu = 7037, kSortMenu = 7160, kFilterMenu = 7161, kDoneMenu = 7162,
        kBulkEntry = 7163,
    };
    // The speed menu's entries.
    enum : UINT { kSlow = 43008, kRatherSlow = 43009, kNormal = 43010, kFast = 43011, kRatherFast = 43012 };
    static constexpr UINT kWalkTimer = 6000;
    // Record moves the walk asks the main window for.
    enum class Step { Forward, Backward, First };

    bool Create(CFwWnd* parent, int width, ToolCheckLinks links);
    int Height() const { return m_height; }
    bool Walking() const { return m_walking; }
    int Speed() const { return m_profile.speed; }
    // Milliseconds between two records at the chosen speed.
    int StepInterval() const { return m_profile.speed * 1000; }

    // The menus as they drop (the caller destroys them).
    static HMENU MakeSpeedMenu(int speed);
    static HMENU MakeSortMenu();
    static HMENU MakeFilterMenu();
    static HMENU MakeDoneMenu();
    // The seconds of a speed entry, 0 for another id.
    static int SpeedOf(UINT entry);

    // Carries out a menu entry or a button, as a click does.
    void Choose(UINT id);
    // One record on; with the timer the walk goes on by itself. False when
    // nothing moved (no records, or already at the end).
    bool TakeStep(Step step, bool withTimer);
    void StopWalk();
    // Buttons enabled as the print panel's choice and the records allow.
    void RefreshEnabled();
    // Escape stops the walk.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void DropMenu(UINT button, HMENU menu);
    void ShowWalking();

    ToolCheckLinks m_links;
    CToolCheckProfile m_profile;
    int m_height = 0;
    bool m_walking = false;
};
