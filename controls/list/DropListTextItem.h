#pragma once
// CqxDropListTextItem: one row of a drop-down list: its text and a value
// the owner keeps with it.
#include <cstdint>
#include <string>

#include "controls/list/core/ListItems.h"

class CqxDropListTextItem : public CqxListItem {
public:
    explicit CqxDropListTextItem(std::wstring text) : m_text(std::move(text)) {}
    const std::wstring& Text() const { return m_text; }
    std::uint32_t m_data = 0;

private:
    std::wstring m_text;
};
