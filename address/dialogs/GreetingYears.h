#pragma once
// The years a send/receive record can be chosen for: from 1990 to 2025, or
// to next year once this one has come, so that next New Year's cards can
// always be recorded.
constexpr int kFirstGreetingYear = 1990;

int ThisYear();
int LastGreetingYear();
