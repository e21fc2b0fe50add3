#pragma once
// CQxFileToolBarCtrl: the toolbar of the common file dialogs. It fills itself
// from a fixed table of ten buttons (the dialog names the ones it wants),
// gives their tool tips, and offers a view button whose drop-down part opens
// a palette of the file list's views; a choice reaches the dialog as
// WM_COMMAND 60202 + the view's index.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>

#include "uilib/bars/QxToolBarCtrl.h"

class CQxFileToolBarCtrl : public CQxToolBarCtrl {
public:
    static constexpr UINT kFirstView = 60278, kLastView = 60281;
    static constexpr UINT kFirstViewChosen = 60202;
    static constexpr UINT_PTR kTimer = 101;

    struct Button {
        UINT command;
        UINT bitmap;
        bool groupStart, check, enabled, dropDown, special;
        std::uint16_t triggers;
        std::uint32_t userData;
    };
    static std::span<const Button> Buttons();
    // The tool tip's string id of a command; 0 for none.
    static UINT TipStringId(UINT command);
    // Button height for a window this high: up to 24 → 24, 26-28 → 27.
    static int NormalisedHeight(int height);

    ~CQxFileToolBarCtrl() override;

    // wanted: zero-terminated command ids. FALSE without a window or when a
    // button cannot be inserted (those inserted before stay).
    BOOL Setup(const UINT* wanted, BOOL flat, BOOL twoViews);
    // Fits the window to the right and bottom edges of the last item.
    void SizeToLastItem();
    INT_PTR OnToolHitTest(CFwPoint point, TOOLINFOA* info) const override;
    // The view palette: made once, on first opening.
    HWND GetViewPopup();
    CQxToolBarCtrl* GetPopupCtrl() { return m_pPopup.get(); }

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT PlacePopup(ToolPopupNotify& notify);
    void DrawArrow(const ToolPaintNotify& paint) const;

    std::unique_ptr<CQxToolBarCtrl> m_pPopup;
    BOOL m_bTimerFlag = FALSE;
    BOOL m_bTwoViews = FALSE;
    HFONT m_hMenuFont = nullptr;
};
