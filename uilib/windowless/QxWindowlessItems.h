#pragma once
// The dialog's side of windowless items: making them from the template,
// painting them and routing mouse and keys to them.
#include <windows.h>

#include "uilib/dialog/DialogTemplateItems.h"

class CQxDialog;
class CQxDlgItem;

// Plain buttons and statics become windowless items (statics with
// SS_CENTERIMAGE); owner-drawn, user, bitmap, icon, push-like, multi-line
// and flat buttons and owner-drawn, user-item and metafile statics keep
// their windows: null for those. The caller owns the item.
CQxDlgItem* ConvertToWindowlessItem(const QxTemplateItem& item, const BYTE* data, size_t size, CQxDialog* dialog);

// Draws the dialog's windowless items that meet the paint rectangle, last
// to first, clipped away from the visible item windows.
void PaintWindowlessItems(CQxDialog& dialog, HDC dc, const RECT& paint);

// Keys go to the current item when it is windowless, mouse messages to the
// capture item or the item under the point. True with *result when an item
// took the message.
bool RouteWindowlessMessage(CQxDialog& dialog, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
