#include "address/card/CardContainer.h"

bool CCardContainer::OnCardCommand(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case kKanaInsertText:
        if (lParam) {
            const KanaKeyPress& press = *reinterpret_cast<const KanaKeyPress*>(lParam);
            InsertKanaKey(press);
            KeyTyped(press);
        }
        return true;
    case kKanaClosed:
        HideKeyboard();
        return true;
    case kKanaMoveItem:
        MoveToField(lParam == 1);
        return true;
    case kKanaReopen:
        if (lParam == kKanaDocked || lParam == kKanaFloating) {
            HideKeyboard();
            m_type = static_cast<int>(lParam);
            ShowKeyboard();
        }
        return true;
    case kToggleKeyboard:
        ToggleKeyboard();
        return true;
    case kRefreshKeyboard:
        RefreshKeyboard();
        return true;
    default:
        return false;
    }
}

void CCardContainer::ToggleKeyboard()
{
    if (m_keyboard.IsOpen())
        HideKeyboard();
    else
        ShowKeyboard();
}

void CCardContainer::ShowKeyboard()
{
    HWND container = ContainerWindow();
    if (!container)
        return;
    m_keyboard.SetTarget(m_title, container, KeyboardButton(), true);
    HWND strip = m_strip ? m_strip->KeyboardStrip() : nullptr;
    const int type = strip ? m_type : kKanaFloatingOnly;
    if (!m_keyboard.Open(type == kKanaDocked ? strip : ::GetAncestor(container, GA_ROOT), type))
        return;
    if (m_strip)
        m_strip->SetKeyboardStripHeight(m_keyboard.DockedHeight());
    PlaceKeyboardForFocus();
    m_keyboard.Show();
}

void CCardContainer::HideKeyboard()
{
    m_keyboard.Close();
    if (m_strip)
        m_strip->SetKeyboardStripHeight(0);
}

void CCardContainer::RefreshKeyboard()
{
    m_keyboard.SetToggle(KeyboardButton());
    // Only a field that went away is replaced: the keys the user chose for
    // a field stay while it lives.
    if (m_keyboard.IsOpen() && !::IsWindow(m_keyboard.Frame()->Target()))
        PlaceKeyboardForFocus();
}
