/*
 * Keeps one row of controls and its toggle button in step with the card. ShowRow applies the
 * state, at start-up and again when kMsgPagesRebuilt arrives. A click just flips the card's
 * joint-names flag through ShowJointNames and touches no control itself.
 */
#include "address/card/CardTmplRenmeiBtn.h"

#include "address/card/CardEntryHost.h"
#include "addressbook/Adl.h"

namespace {
constexpr int kRowControls[] = {16431, 18, 19, 20};
}

BOOL CCardTmplRenmeiBtn::OnInitDialog()
{
    CCardChild::OnInitDialog();
    ShowRow();
    return FALSE;
}

void CCardTmplRenmeiBtn::ShowRow()
{
    CCardEntryHost* card = Container();
    if (!card)
        return;
    // Company items outrank the flag: on stays false even while JointNamesShown() is true.
    const bool company = ADL_GetAddrExistKaisya(card->AddressTab()) > 0;
    const bool on = !company && card->JointNamesShown();
    HWND button = ::GetDlgItem(m_hWnd, kShowButton);
    ::ShowWindow(button, company ? SW_HIDE : SW_SHOWNA);
    ::SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    for (int id : kRowControls) {
        HWND control = ::GetDlgItem(m_hWnd, id);
        ::EnableWindow(control, on);
        ::ShowWindow(control, on ? SW_SHOWNA : SW_HIDE);
    }
    // With the row shown, button and page keep the place and size they have.
    if (on)
        return;
    // Without the row the button takes its place and the page is one line.
    RECT line{6, 3, 0, 20};
    ::MapDialogRect(m_hWnd, &line);
    ::SetWindowPos(button, nullptr, line.left, line.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // MapDialogRect has turned dialog units into pixels, so line.bottom serves as the new pixel
    // height; the width is kept.
    RECT page{};
    ::GetWindowRect(m_hWnd, &page);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, page.right - page.left, line.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CCardTmplRenmeiBtn::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kShowButton && HIWORD(wParam) == BN_CLICKED && Container()) {
        Container()->ShowJointNames(!Container()->JointNamesShown());
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplRenmeiBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgPagesRebuilt)
        ShowRow();
    return CCardChild::WindowProc(msg, wParam, lParam);
}
