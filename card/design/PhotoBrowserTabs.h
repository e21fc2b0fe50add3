#pragma once
// CPhotoBrowserTabs: the tab control of a resizable picture dialog with its
// two picture pages ("フォリアントの画像" and "フォルダから選択"), the size
// grip under the Help button and the dialog's smallest size. A page is made
// the first time its tab is shown and sits inside the tab control; when the
// dialog grows, the tab control grows with it and the named buttons move.
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "card/design/UnderlayBrowserPage.h"

class CPhotoBrowserTabs {
public:
    CPhotoBrowserTabs(PictureDialog host, int tabsId, int helpId);
    ~CPhotoBrowserTabs();
    CPhotoBrowserTabs(const CPhotoBrowserTabs&) = delete;
    CPhotoBrowserTabs& operator=(const CPhotoBrowserTabs&) = delete;

    // At the dialog's start: the two tabs, room for the grip under Help,
    // and the size reached becomes the smallest.
    void Open(HWND dialog);
    // A stored window rectangle, no smaller than the smallest size and no
    // larger than the screen; nothing when none is stored (width 0).
    void Restore(int left, int top, int width, int height);
    // The dialog's WM_GETMINMAXINFO.
    void LimitSize(MINMAXINFO& info) const;
    // The dialog's client size changed: the tab control grows, the buttons
    // and the grip move.
    void OnSize(int width, int height, std::initializer_list<int> movedButtons);
    // The dialog runs accept when a page reports a chosen picture.
    void SetAccept(std::function<void()> accept) { accept_ = std::move(accept); }

    // The page of a tab, made on first use; null when it could not be made.
    CUnderlayBrowserPage* Page(int tab);
    void SelectTab(int tab);
    int Tab() const { return tab_; }
    void HidePages();
    // The shown tab's selected picture; false when none is selected.
    bool SelectedPath(std::wstring& path);
    void DestroyPages();

private:
    void PlacePage(CUnderlayBrowserPage& page) const;

    PictureDialog host_;
    int tabsId_, helpId_;
    HWND dialog_ = nullptr;
    HWND grip_ = nullptr;
    std::unique_ptr<CUnderlayBrowserPage> pages_[2];
    int tab_ = 0;
    SIZE minimum_{};
    bool minimumKnown_ = false;
    SIZE client_{};  // the client size the controls are placed for
    std::function<void()> accept_;
};

// Moves a control of the dialog by (dx, dy).
void MoveDialogControlBy(HWND dialog, HWND control, int dx, int dy);
