#pragma once
// The accessible object of a tabbed dialog's page: a page tab to tools,
// placed and stated only while it is the page shown, and walking on to the
// neighbouring pages.
#include <windows.h>

#include "uilib/accessibility/QxDialogAccessible.h"

class CQxTabbedPage;

class CQxTabbedPageAccessible : public CQxDialogAccessible {
public:
    explicit CQxTabbedPageAccessible(CQxTabbedPage& page);

    // VT_DISPATCH with the page's own object (one reference), S_OK; an empty
    // variant and S_FALSE for a page without a window. Tools that walk from
    // page to page go on into the page's items from there.
    static HRESULT PageVariant(CQxTabbedPage* page, VARIANT* out);

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;

private:
    bool IsCurrent() const;

    CQxTabbedPage& m_page;
};
