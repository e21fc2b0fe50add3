/*
 * Ties each numbered item of a stored dialog profile to the member that holds it. The exchange
 * mode is passed on untouched, so one mapping serves both loading and saving; an item number or
 * kind that matches nothing leaves the members as they are.
 */
#include "card/message/background/BackgroundProfiles.h"

void CColorPanelProfile::ExchangeItem(int item, int kind, int mode) {
    if (item == 1 && kind == kItemInt)
        ExchangeInt(item, colour, kind, mode);
}

void CGradationPanelProfile::ExchangeItem(int item, int kind, int mode) {
    if (kind != kItemInt)
        return;
    // The order here is the stored numbering: item 1 is pattern, item 7 gridColour, and items 8 to
    // 39 go to colours[0] to colours[31]. Moving an entry would read existing profiles into the
    // wrong members.
    std::int32_t* fields[] = {&pattern, &colourMode, &start, &end, &count, &listSelection, &gridColour};
    if (item >= 1 && item <= 7)
        ExchangeInt(item, *fields[item - 1], kind, mode);
    else if (item >= 8 && item < 8 + kListColours)
        ExchangeInt(item, colours[static_cast<std::size_t>(item - 8)], kind, mode);
}

void CBackgroundTabsProfile::ExchangeItem(int item, int kind, int mode) {
    if (item == 1 && kind == kItemInt)
        ExchangeInt(item, tab, kind, mode);
    else if (item == 2 && kind == kItemShort)
        ExchangeShort(item, reviewSeconds, kind, mode);
}

void CBackgroundSampleTreeProfile::ExchangeItem(int item, int kind, int mode) {
    if (item == 1 && kind == kItemIntList) {
        ExchangeIntList(item, path, kind, mode);
    } else if (item == 2 && kind == kItemString) {
        // The exchange works on a CString, so the library name goes through a temporary and is
        // copied back, which a load depends on.
        CString text(library.c_str());
        ExchangeString(item, text, kind, mode);
        library = static_cast<const char*>(text);
    } else if (item == 3 && kind == kItemInt) {
        ExchangeInt(item, sizeLevel, kind, mode);
    } else if (item == 4 && kind == kItemInt) {
        ExchangeInt(item, splitter, kind, mode);
    }
}
