#include "address/dialogs/HonorificChoices.h"

#include <algorithm>

int PlaceDefaultHonorific(std::vector<std::u16string>& list, const std::u16string& value)
{
    if (value.empty())
        return static_cast<int>(list.size());
    const auto last = std::find(list.rbegin(), list.rend(), value);
    if (last != list.rend())
        return static_cast<int>(list.rend() - last) - 1;
    list.insert(list.begin(), value);
    return 0;
}

bool AddDefaultHonorific(std::vector<std::u16string>& list, const std::u16string& value)
{
    if (value.empty() || std::find(list.begin(), list.end(), value) != list.end())
        return false;
    list.insert(list.begin(), value);
    return true;
}
