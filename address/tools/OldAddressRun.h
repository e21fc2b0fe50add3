#pragma once
// 旧住所一括変換 from the choice of records to the end of the walk: the
// dictionary opened, the engine's walk over each chosen address tab with the
// progress window, the questions the user answers, one undo step for all.
#include <functional>

// notifyItem announces an item of the current record that the run changed.
void RunOldAddressConversion(const std::function<void(int)>& notifyItem);
