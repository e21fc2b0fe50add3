#pragma once
// CBackgroundPage: what the kind pages of the background screen share: a
// child dialog of the background panel that knows its panel, and ignores
// Enter and Escape on its own (the screen has no OK or Cancel).
#include <windows.h>

#include "services/panes/W2Dialog.h"

class CBackgroundPanel;

// Where a control of the dialog lies, in the dialog's client coordinates.
inline RECT ItemRectIn(HWND dialog, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class CBackgroundPage : public CW2Dialog {
public:
    explicit CBackgroundPage(UINT templateId) : CW2Dialog(templateId), m_templateId(templateId) {
        m_wDialogOptions |= kDialogNoWindowless;
    }
    UINT TemplateId() const { return m_templateId; }
    void SetOwner(CBackgroundPanel* owner) { m_owner = owner; }
    CBackgroundPanel* Owner() const { return m_owner; }
    // The page's own controls follow the card and its state.
    virtual void UpdateControls() {}

protected:
    // Notes the client size the page was made with.
    BOOL OnInitDialog() override {
        const BOOL result = CW2Dialog::OnInitDialog();
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        m_initialClient = {client.right, client.bottom};
        return result;
    }
    void OnOK() override {}
    void OnCancel() override {}
    CBackgroundPanel* m_owner = nullptr;
    SIZE m_initialClient{};

private:
    UINT m_templateId;
};

// CBackgroundNonePanel (598): the page of 背景なし; the button itself took
// the background off.
class CBackgroundNonePanel : public CBackgroundPage {
public:
    static constexpr UINT kTemplateId = 598;
    CBackgroundNonePanel() : CBackgroundPage(kTemplateId) {}
};
