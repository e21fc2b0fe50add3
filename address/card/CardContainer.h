#pragma once
// CCardContainer: the on-screen keyboard "マウスで入力" as the address card
// and the sender screen hold it. The container's button opens and closes
// it; it docks in the strip under the scrolled room when the window has one
// (表示型切替 takes it between the strip and a window of its own) and has a
// window of its own otherwise. It types into the field with the focus and
// follows the focus from field to field; ＜前 and 次＞ move the focus.
#include <windows.h>

#include <string>

#include "address/assist/KanaKeyboardHost.h"

// The strip under a scrolled room where the keyboard docks.
class IKeyboardStrip {
public:
    virtual ~IKeyboardStrip() = default;
    // Null when the window has no strip.
    virtual HWND KeyboardStrip() { return nullptr; }
    // The strip as high as the docked keyboard; 0 hides it.
    virtual void SetKeyboardStripHeight(int) {}
};

class CCardContainer {
public:
    // Codes of kMsgKanaKeyboard the container takes besides the keyboard's
    // notices: its button (open or close) and a refresh after its fields
    // were made anew.
    static constexpr WPARAM kToggleKeyboard = 200;
    static constexpr WPARAM kRefreshKeyboard = 251;

    explicit CCardContainer(std::wstring title) : m_title(std::move(title)) {}
    virtual ~CCardContainer() = default;
    CCardContainer(const CCardContainer&) = delete;
    CCardContainer& operator=(const CCardContainer&) = delete;

    // The strip the keyboard docks in; null (the default) for a window of its own.
    void SetKeyboardStrip(IKeyboardStrip* strip) { m_strip = strip; }
    const CKanaKeyboardHost& Keyboard() const { return m_keyboard; }
    // How it opens while there is a strip: docked (kKanaDocked) or in a
    // window (kKanaFloating); 表示型切替 changes it while the container lives.
    int KeyboardType() const { return m_type; }

    // kMsgKanaKeyboard: the keyboard's notices and the container's own
    // codes; false for a code that is neither.
    bool OnCardCommand(WPARAM code, LPARAM lParam);
    void ToggleKeyboard();
    void ShowKeyboard();
    void HideKeyboard();
    // The button shows the keyboard's state again, and an open keyboard
    // whose field went away (its page was made anew) is placed on the
    // focused field.
    void RefreshKeyboard();

protected:
    // The window that gets the keyboard's notices.
    virtual HWND ContainerWindow() const = 0;
    // The button that opens and closes the keyboard (null when none is shown).
    virtual HWND KeyboardButton() const = 0;
    // The keyboard set up for the field with the focus (or the field it
    // should type into first).
    virtual void PlaceKeyboardForFocus() = 0;
    // ＜前 / 次＞.
    virtual void MoveToField(bool previous) = 0;
    // A key's text went into its field.
    virtual void KeyTyped(const KanaKeyPress&) {}
    // Whether the open keyboard types into field already: the focus coming
    // back to it (from a button of the keyboard) leaves the keys as the
    // user set them.
    bool KeyboardTypesInto(HWND field) const
    {
        return m_keyboard.IsOpen() && m_keyboard.Frame()->Target() == field;
    }

    CKanaKeyboardHost m_keyboard;

private:
    std::wstring m_title;
    IKeyboardStrip* m_strip = nullptr;
    int m_type = kKanaDocked;
};
