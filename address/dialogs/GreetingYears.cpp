#include "address/dialogs/GreetingYears.h"

#include <algorithm>
#include <ctime>

int ThisYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return local.tm_year + 1900;
}

int LastGreetingYear() { return std::max(2025, ThisYear() + 1); }
