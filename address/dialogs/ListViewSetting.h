#pragma once
// The registered form of a list column setting: a 488-byte record kept under
// the user's settings by name (ids and display states of up to 240 columns,
// one byte each, the column count, the fixed count and a format number).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "address/dialogs/ListColumnLayout.h"

constexpr std::size_t kListViewSettingSize = 488;
constexpr std::size_t kListViewSettingColumns = 240;

using ListViewSettingBytes = std::array<std::uint8_t, kListViewSettingSize>;

struct ListViewSetting {
    std::vector<int> ids;
    std::vector<int> states;  // 1 shown, 0 hidden, 255 offered in neither list
    int fixedCount = 0;
};

// The record of a layout; nothing when a column cannot be kept in a byte
// (an id above 255) or there are more than 240 columns, so that a setting
// is never stored cut.
std::optional<ListViewSettingBytes> PackListViewSetting(const CListColumnLayout& layout);
// Nothing for a record of another size, format or an impossible count.
std::optional<ListViewSetting> UnpackListViewSetting(const std::uint8_t* bytes, std::size_t size);

// The working columns a registration gives against the book's current
// columns (which carry the names): its columns in its order, then the
// book's columns it lacks, hidden; ids the book no longer has are left out
// and listed in removedIds.
CListColumnLayout LayoutFromSetting(const ListViewSetting& setting, const std::vector<ListColumn>& current,
                                    std::vector<int>& removedIds);
