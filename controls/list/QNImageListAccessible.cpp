/*
 * Answers accessibility clients from the list it refers to, using the list's 1-based selection
 * calls and the engine's 0-based items; the default action acts like a double click.
 */
#include "controls/list/QNImageListAccessible.h"

#include "controls/list/QNImageList.h"

namespace {
constexpr UINT kNamePicture = 65465;
}

CQxListEngineBase& CQNImageListAccessible::Engine() const { return m_list.Engine(); }

long CQNImageListAccessible::CurrentChild() const { return m_list.AccessCurSel(); }

HRESULT CQNImageListAccessible::ChildName(long child, BSTR* name) const {
    CQxImageListItem* item = m_list.Engine().ImageAt(static_cast<int>(child - 1));
    if (item && !item->Caption().empty()) {
        *name = ::SysAllocString(item->Caption().c_str());
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    // Without a caption, or without an item at child - 1, a general text is used.
    return LoadText(kNamePicture, child, name);
}

void CQNImageListAccessible::DoDefaultAction() { m_list.FireChoose(true); }

void CQNImageListAccessible::TakeCurrent(long child) { m_list.AccessSetCurSel(static_cast<int>(child)); }
