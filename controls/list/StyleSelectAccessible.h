#pragma once
// CQNStyleSelectAccessible: a style select for accessibility clients. The
// standard combo-box object answers, except that the value of the select,
// of its field and of its text is the name of the current row ("網掛け3",
// "ストック線種2" ...), since the rows hold no text of their own.
#include "uilib/accessibility/QxAccessibleBase.h"

class CQNStyleControl;

class CQNStyleSelectAccessible : public CQxAccessibleObject {
public:
    explicit CQNStyleSelectAccessible(CQNStyleControl& select) : m_select(select) {}

    bool IsValidChild(const VARIANT& child) const override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;

private:
    CQNStyleControl& m_select;
};
