/*
 * Maps accessibility requests onto the bitmap list: children count from 1, so taking child 3 makes
 * position 2 current, and the default action chooses whatever is current, notifying the parent
 * too.
 */
#include "controls/list/QNBitmapListAccessible.h"

#include "controls/list/QNBitmapList.h"

namespace {
constexpr UINT kNameBitmap = 65464;
}

CQxListEngineBase& CQNBitmapListAccessible::Engine() const { return m_list.Engine(); }

HRESULT CQNBitmapListAccessible::ChildName(long child, BSTR* name) const { return LoadText(kNameBitmap, child, name); }

void CQNBitmapListAccessible::DoDefaultAction() { m_list.FireChoose(true); }

void CQNBitmapListAccessible::TakeCurrent(long child) { m_list.Engine().SetCurSel(static_cast<int>(child - 1)); }
