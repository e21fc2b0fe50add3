/*
 * Declares the adapter between the shared list accessibility base and one list box. The protected
 * overrides supply window, row count, columns and geometry, while the public ones answer the calls
 * that depend on the list's mode, check marks and selection.
 */
#pragma once
// CQNListBoxAccessible: the list box's rows for accessibility clients: names,
// roles by selection mode, states, selection and default actions.
#include "controls/list/ListAccessible.h"

class CQNListBox;

class CQNListBoxAccessible : public CQxListAccessible {
public:
    explicit CQNListBoxAccessible(CQNListBox& list) : m_list(list) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;

protected:
    // These overrides speak in child ids, where 1 is the first row, and not in engine positions.
    HWND Window() const override;
    int ChildCount() const override;
    int GridColumns() const override;
    bool ChildRect(long child, RECT& rc) const override;
    long ChildAt(POINT client) const override;

private:
    // Held by reference, so the list box must outlive its use here.
    CQNListBox& m_list;
};
