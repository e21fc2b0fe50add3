/*
 * Sets up the title picture and the animation when the strip is created and turns its two buttons
 * into main-window commands. Which command the close button sends depends on the registered probe,
 * asked at each click.
 */
#include "address/card/CardTmplGuide.h"

#include "commands/CommandIds.h"
#include "controls/dialog/buttons/QNBitmapLabelProxy.h"
#include "services/content/FileHelpers.h"
#include "uilib/controls/QxControlClass.h"

namespace {
CCardTmplGuide::ModeProbe g_addressBookMode = nullptr;
}

void CCardTmplGuide::SetAddressBookModeProbe(ModeProbe probe) { g_addressBookMode = probe; }

bool CCardTmplGuide::IsAddressBookMode() { return g_addressBookMode && g_addressBookMode(); }

CCardTmplGuide::CCardTmplGuide()
{
    RegisterLibraryClassByName(L"QNBitmapLabel10", ::GetModuleHandleW(nullptr));
}

BOOL CCardTmplGuide::OnInitDialog()
{
    const BOOL result = CCardChild::OnInitDialog();
    // The label maps the picture's greys to the system colours, now and
    // whenever the user changes them.
    CQNBitmapLabelProxy title;
    // The proxy borrows the label's handle for this one call and gives it up before it goes out of
    // scope.
    title.m_hWnd = ::GetDlgItem(m_hWnd, kTitle);
    title.SetBitmap(kTitleBitmap, TRUE);
    title.m_hWnd = nullptr;
    HWND place = ::GetDlgItem(m_hWnd, kAnimation);
    // If the control or the picture file cannot be used, the strip comes up without the animation.
    if (m_animation.Attach(place) && m_animation.SetFile(GetInstallFolder() + L"\\" + kAnimationFile)) {
        // Centred on the title picture's row.
        RECT row{}, at{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, kTitle), &row);
        ::GetWindowRect(place, &at);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&row), 2);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&at), 2);
        const int top = (row.top + row.bottom - m_animation.FrameSide()) / 2;
        ::SetWindowPos(place, nullptr, at.left, top < 0 ? 0 : top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_animation.Start();
    }
    return result;
}

BOOL CCardTmplGuide::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kHelp || id == kClose) {
        if (HIWORD(wParam) == BN_CLICKED) {
            if (id == kHelp)
                SendMainFrameCommand(ID_目次);
            else
                SendMainFrameCommand(IsAddressBookMode() ? ID_一覧表表示 : ID_設定画面を閉じる);
        }
        // Other notifications of the two buttons end here as well.
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}
