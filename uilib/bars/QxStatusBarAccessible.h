#pragma once
// The status bar's accessible object: every pane of the main lines and of
// the function-key guide is a child, so that screen readers can read the
// prompt and indicators and press the guide's keys.
//
// Child id of a pane: ((line | guide << 11) << 20) | (pane + 1); the guide's
// ids are therefore negative. 0 is the bar itself.
#include <windows.h>

#include <vector>

#include "uilib/accessibility/QxAccessibleBase.h"

class CQxStatusBar;

struct QxStatusPaneRef {
    bool guide = false;
    int line = 0;
    int pane = 0;
};

long StatusPaneChildId(const QxStatusPaneRef& ref);
// False for 0 or an id whose line or pane part is out of the 11/20-bit ranges.
bool DecodeStatusPaneChildId(long id, QxStatusPaneRef* ref);

class CQxStatusBarAccessible : public CQxAccessibleObject {
public:
    explicit CQxStatusBarAccessible(CQxStatusBar& bar) : m_bar(bar) {}

    bool IsValidChild(const VARIANT& child) const override;

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;

private:
    // Every pane, main lines first, then the guide, in line and pane order.
    std::vector<QxStatusPaneRef> AllPanes() const;
    bool IsPaneInvisible(const QxStatusPaneRef& ref) const;
    bool IsEnabledGuideCell(const QxStatusPaneRef& ref) const;

    CQxStatusBar& m_bar;
};
