#pragma once
// CGradationBarAccessible: the gradation bar to accessibility tools. Its
// children are the markers (child id = marker + 1); a child's name is its
// position and its value its colour; the control's value is the selected
// marker's position, and setting it selects (or adds) a stop there.
#include <windows.h>

#include <string>

#include "controls/list/ListAccessible.h"

class CQNGradationBar;

class CGradationBarAccessible : public CQxListAccessible {
public:
    explicit CGradationBarAccessible(CQNGradationBar& bar) : m_bar(bar) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

    // A position as the value texts give it: up to three digits, 0..100;
    // -1 for anything else.
    static int ParsePosition(const wchar_t* text);

protected:
    HWND Window() const override;
    int ChildCount() const override;
    int GridColumns() const override { return ChildCount(); }
    bool ChildRect(long child, RECT& rc) const override;
    long ChildAt(POINT client) const override;

private:
    int Position(long child) const;
    static HRESULT Text(const std::wstring& text, BSTR* out);

    CQNGradationBar& m_bar;
};

// A role given as text, as the pickers' custom roles are: string resource id.
HRESULT CustomRole(UINT id, VARIANT* role);
