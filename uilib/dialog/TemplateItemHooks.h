#pragma once
// Where windowless items and the control factory registry plug into a
// dialog's template processing. The windowless converter is there from the
// start; the factories are set once at start (while unset, template items
// keep their template class). Tests may swap either and put it back.
#include <windows.h>

#include "uilib/dialog/DialogTemplateItems.h"

class CFwWnd;
class CQxDialog;
class CQxDlgItem;

// A windowless item for a template item (the caller has checked classic
// mode; data and size are the template item.offset points into); null keeps
// the item a window. The dialog appends it to its list.
using QxWindowlessConverter = CQxDlgItem* (*)(const QxTemplateItem& item, const BYTE* data, size_t size,
                                              CQxDialog* dialog);

// Offers a template item to the control factory registry. TRUE when its
// class is a factory's: the factory may then change item.className,
// item.style and item.exStyle (setting item.changed) and hand back a control
// object made before its window in *control (owned by the item from then on).
using QxTemplateControlFactory = BOOL (*)(QxTemplateItem& item, HINSTANCE instance, CQxDialog* dialog,
                                          CFwWnd** control);

struct QxTemplateItemHooks {
    QxWindowlessConverter convertToWindowless = nullptr;
    QxTemplateControlFactory resolveControlClass = nullptr;
};

// The process-wide hooks (UI thread).
QxTemplateItemHooks& TemplateItemHooks();
