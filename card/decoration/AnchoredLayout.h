#pragma once
// Children of a resizable dialog or page that follow its size: each moves
// right or down with the window's right or bottom edge, or grows with it,
// from where it stood when the layout was attached. After each resize a
// callback lets the window place what is not a fixed child (a page over
// its placeholder, a grid's rows).
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class CAnchoredLayout {
public:
    enum Anchor : unsigned { kMoveX = 1, kMoveY = 2, kGrowX = 4, kGrowY = 8 };

    CAnchoredLayout() = default;
    ~CAnchoredLayout();
    CAnchoredLayout(const CAnchoredLayout&) = delete;
    CAnchoredLayout& operator=(const CAnchoredLayout&) = delete;

    void Attach(HWND window, std::initializer_list<std::pair<int, unsigned>> anchors, std::function<void()> after = {});
    // The children again at the window's present size.
    void Apply();
    // The window is never made smaller than this (its whole size).
    void KeepAtLeast(SIZE window) { m_least = window; }

private:
    struct Child {
        int id;
        unsigned anchor;
        RECT placed;
    };
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);

    HWND m_window = nullptr;
    SIZE m_made{};
    SIZE m_least{};
    std::vector<Child> m_children;
    std::function<void()> m_after;
};
