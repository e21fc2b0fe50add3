#pragma once
// CFloatingCardWnd: the address card in a window of its own ("カード型編集")
// that floats over the address list. It holds the card and takes its size,
// down to the screen's bottom: a taller card is cut there and scrolls.
// Where the user leaves it is kept for the next opening and the next run,
// apart for the address-book mode and the card modes.
#include <windows.h>

#include <memory>

#include "address/assist/FloatingCardPlacement.h"
#include "address/card/CardScroller.h"
#include "uilib/dialog/QxDialog.h"

class CCardEntryHost;
class CUserSettings;

class CFloatingCardWnd : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 1040;

    CFloatingCardWnd() = default;
    ~CFloatingCardWnd() override;

    // Makes the window owned by owner where it was left in the main
    // window's mode, or the first time flush with the right edge of the list
    // window (when given) at its top.
    bool Open(CFwWnd* owner, HWND listWindow);
    CCardEntryHost* Card() const { return m_card.get(); }
    // Whether the card is cut at the screen's bottom and scrolls.
    bool Scrolls() const { return m_scrolls; }
    POINT ScrollOffset() const { return m_scroller.Offset(); }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    // The window takes the card's size, cut at the screen's bottom; a card
    // still too tall after a change of height only is scrolled again.
    void FitToCard(bool widthChanged);
    int HeightLeftBelowList() const;
    // Closed by its own button or Esc: not to come back with the list.
    void CloseByUser();
    bool MoveToKeptPlace();
    void KeepPlace();

    // Where the window was left, per mode; read when the window is made.
    CFloatingCardPlacement m_placement;
    std::unique_ptr<CCardEntryHost> m_card;
    HWND m_listWindow = nullptr;
    CCardScroller m_scroller;
    bool m_scrolls = false;
};

// The floating card: brought forward when open, else opened.
CFloatingCardWnd* ShowFloatingCard(CFwWnd* owner, HWND listWindow);
// Closes it; true when it was open.
bool CloseFloatingCard();
CFloatingCardWnd* GetFloatingCard();
// Whether the floating card comes back with the address list (it was open
// with the list when the list went): set when the user opens it, cleared
// when the user closes it in the address-book mode. A mode switch that
// closes it leaves the choice as it was.
void RememberCardWithList(CUserSettings* settings, bool shown);
// The address-book mode shows the list alone: true when the card floated
// beside it last time, the floating form is chosen and the card is not open.
bool IsCardDueWithList(const CUserSettings& settings);
// 1 when the floating card is open, 2 when the docked card is shown, 0
// otherwise.
int GetCardPresence();
// The card the focus is in, floating or docked; null when it is in neither.
CCardEntryHost* GetFocusedCard();

// While a command's dialog or question is up, the floating card takes no
// input when it had the focus; it takes input again when the scope ends.
class CFloatingCardModalScope {
public:
    CFloatingCardModalScope();
    ~CFloatingCardModalScope();
    CFloatingCardModalScope(const CFloatingCardModalScope&) = delete;
    CFloatingCardModalScope& operator=(const CFloatingCardModalScope&) = delete;

private:
    HWND m_card = nullptr;
};
