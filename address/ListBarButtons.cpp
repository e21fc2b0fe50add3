#include "address/ListBarButtons.h"

bool CreateListBarButtons(HWND bar, const ListBarButton* buttons, std::size_t count, int height, DWORD style,
                          UINT groupEnd)
{
    int x = 2;
    for (std::size_t i = 0; i < count; ++i) {
        const ListBarButton& b = buttons[i];
        HWND button = ::CreateWindowExW(0, L"BUTTON", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | style, x, 2,
                                        b.width, height, bar, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)),
                                        ::GetModuleHandleW(nullptr), nullptr);
        if (!button)
            return false;
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        x += b.width + (b.id == groupEnd ? 8 : 2);
    }
    return true;
}

void FillListBarBackground(HWND bar, HDC dc)
{
    RECT client{};
    ::GetClientRect(bar, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

bool AppendListBarChoices(HMENU menu, const ListBarChoice* choices, std::size_t count, int current)
{
    bool matched = false;
    for (std::size_t i = 0; i < count; ++i) {
        const bool on = choices[i].value == current;
        ::AppendMenuW(menu, MF_STRING | (on ? MF_CHECKED : 0), choices[i].id, choices[i].text);
        matched = matched || on;
    }
    return matched;
}

int ListBarChoiceValue(const ListBarChoice* choices, std::size_t count, UINT id)
{
    for (std::size_t i = 0; i < count; ++i)
        if (choices[i].id == id)
            return choices[i].value;
    return 0;
}
