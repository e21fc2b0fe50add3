#pragma once
// Small rules of the address card that depend on nothing but their inputs.


// The card's font size for the screen's logical pixels per inch.
int CardFontSizeForDpi(int pixelsPerInch);
// A stored font size of this value means none was stored.
inline constexpr int kNoStoredFontSize = 0xFFFF;

// The text-size menu of the name page: 標準, 大きめ, 大きく, 特大, 小さく.
inline constexpr unsigned kCmdTextSizeStandard = 43015;
inline constexpr unsigned kCmdTextSizeLarge = 43016;
inline constexpr unsigned kCmdTextSizeUp = 43018;
inline constexpr unsigned kCmdTextSizeLargest = 43019;
inline constexpr unsigned kCmdTextSizeDown = 43020;
inline constexpr int kSmallestCardFontSize = 9;
inline constexpr int kLargestCardFontSize = 15;

// The size a choice of the menu gives from the size shown; 0 when the
// choice changes nothing (no such command, or a step past either end).
int CardFontSizeAfter(unsigned command, int current);
// Whether the menu shows the choice checked (the size it names is shown),
// and whether it can be chosen at the size shown.
bool IsCardFontSizeChecked(unsigned command, int current);
bool IsCardFontSizeEnabled(unsigned command, int current);
// A stored size the card can use: kept when within the menu's range,
// otherwise 0 (the screen decides).
int UsableStoredFontSize(int stored);

// The scroll bars of the docked card's pane. fullWidth and fullHeight are
// the pane's client size with no bar shown; a bar shown takes its
// thickness from the other direction, so the two may be needed only
// together, and go together.
struct CardScrollBars {
    bool vertical = false;
    bool horizontal = false;
};
CardScrollBars CardScrollBarsFor(int fullWidth, int fullHeight, int contentWidth, int contentHeight,
                                 int verticalBarWidth, int horizontalBarHeight);
// A scroll bar's request (the scroll-bar codes of the system: 0 line up,
// 1 line down, 2 page up, 3 page down, 5 thumb tracking, others keep the
// offset) as the new offset, within 0 .. content - client. A line is a
// hundredth of the content, a page the client's size.
int CardScrollOffset(int request, int thumb, int offset, int content, int client);

// The floating card's outer size. outerWidth and outerHeight hold the whole
// card with frame and caption; available is the height the screen leaves
// below the list. A card that does not fit is cut to that height and made
// one vertical scroll bar wider, and then scrolls.
struct FloatingCardSize {
    int width = 0;
    int height = 0;
    bool scrolls = false;
};
FloatingCardSize FloatingCardSizeFor(int outerWidth, int outerHeight, int available, int verticalBarWidth);

// Where a panel put beside a control stands: its top for a control at
// anchorTop, anchorHeight high (the control's parent's coordinates), never
// above 0. Panels are 27 high plus a 6-pixel rim at the top.
int AlignedPanelTop(int anchorTop, int anchorHeight);

// The on-screen keyboard's keys for an item of the card: its panel (1 kana,
// 2 alphanumeric, 0 the keyboard's own, the kana) and the key flags (16
// mail and web symbols, 32 address symbols) by the item's role and kind.
// A postal code takes digits with the address symbols; an address line
// starts on the kana when empty.
struct CardKeyboardKeys {
    int panel = 1;
    int keyFlags = 0;
};
CardKeyboardKeys CardKeyboardKeysFor(int role, int kind, bool textEmpty);
