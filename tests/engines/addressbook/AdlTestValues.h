#pragma once
// Values in the data run time's types for the ADL_* tests.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"

namespace adltest {

inline CSprData Text(std::u16string_view s)
{
    CSprData v;
    v.SetText(s);
    return v;
}

inline CSprData Int(int n)
{
    CSprData v;
    v.SetLong(n);
    return v;
}

// A keyed list {key: value}.
inline CSprData List(std::initializer_list<std::pair<int, CSprData>> items)
{
    CSprData v;
    auto& a = v.MakeAssoc();
    for (const auto& [key, value] : items) a.Insert(qn::spr::Key::Int(key)) = value;
    return v;
}

// Numbers keyed 1..n.
inline CSprData Ints(std::initializer_list<int> values)
{
    CSprData v;
    auto& a = v.MakeAssoc();
    int k = 0;
    for (int n : values) a.Insert(qn::spr::Key::Int(++k)) = Int(n);
    return v;
}

}  // namespace adltest
