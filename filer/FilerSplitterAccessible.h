#pragma once
// The splitter bar as a screen reader sees it: a separator, hot-tracked
// while dragged, focused, unavailable or invisible as the bar is. It has no
// children.
#include "uilib/accessibility/QxAccessibleBase.h"

namespace filer {

class CFilerSplitter;

class CFilerSplitterAccessible : public CQxAccessibleObject {
public:
    explicit CFilerSplitterAccessible(const CFilerSplitter& bar) : m_bar(bar) {}

    bool IsValidChild(const VARIANT& child) const override { return IsSelfChildId(child); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;

private:
    const CFilerSplitter& m_bar;
};

}  // namespace filer
