#include "address/dialogs/ListViewSetting.h"

#include <algorithm>

namespace {

constexpr std::size_t kStatesAt = kListViewSettingColumns;
constexpr std::size_t kCountAt = 2 * kListViewSettingColumns;
constexpr std::size_t kFixedAt = kCountAt + 1;
constexpr std::size_t kFormatAt = kCountAt + 4;
constexpr std::uint32_t kFormat = 1;
constexpr std::uint8_t kNeither = 0xFF;

}  // namespace

std::optional<ListViewSettingBytes> PackListViewSetting(const CListColumnLayout& layout)
{
    const std::vector<ListColumn>& columns = layout.Columns();
    if (columns.size() > kListViewSettingColumns)
        return std::nullopt;
    ListViewSettingBytes bytes{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].id < 0 || columns[i].id > 0xFF)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(columns[i].id);
        const int state = columns[i].state;
        bytes[kStatesAt + i] = state == CListColumnLayout::kShown || state == CListColumnLayout::kHidden
                                   ? static_cast<std::uint8_t>(state)
                                   : kNeither;
    }
    bytes[kCountAt] = static_cast<std::uint8_t>(columns.size());
    bytes[kFixedAt] = static_cast<std::uint8_t>(layout.FixedCount());
    for (std::size_t b = 0; b < 4; ++b)
        bytes[kFormatAt + b] = static_cast<std::uint8_t>(kFormat >> (8 * b));
    return bytes;
}

std::optional<ListViewSetting> UnpackListViewSetting(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size != kListViewSettingSize)
        return std::nullopt;
    std::uint32_t format = 0;
    for (std::size_t b = 0; b < 4; ++b)
        format |= static_cast<std::uint32_t>(bytes[kFormatAt + b]) << (8 * b);
    const std::size_t count = bytes[kCountAt];
    if (format != kFormat || count > kListViewSettingColumns)
        return std::nullopt;
    ListViewSetting setting;
    for (std::size_t i = 0; i < count; ++i) {
        setting.ids.push_back(bytes[i]);
        setting.states.push_back(bytes[kStatesAt + i]);
    }
    setting.fixedCount = bytes[kFixedAt];
    return setting;
}

CListColumnLayout LayoutFromSetting(const ListViewSetting& setting, const std::vector<ListColumn>& current,
                                    std::vector<int>& removedIds)
{
    removedIds.clear();
    std::vector<ListColumn> columns;
    for (std::size_t i = 0; i < setting.ids.size(); ++i) {
        const int id = setting.ids[i];
        const auto known = std::find_if(current.begin(), current.end(), [id](const ListColumn& c) { return c.id == id; });
        if (known == current.end()) {
            removedIds.push_back(id);
            continue;
        }
        // A column named twice by a damaged record is taken once.
        if (std::any_of(columns.begin(), columns.end(), [id](const ListColumn& c) { return c.id == id; }))
            continue;
        columns.push_back({id, known->name, i < setting.states.size() ? setting.states[i] : 0});
    }
    for (const ListColumn& c : current)
        if (std::none_of(columns.begin(), columns.end(), [&c](const ListColumn& k) { return k.id == c.id; }))
            columns.push_back({c.id, c.name, CListColumnLayout::kHidden});
    CListColumnLayout layout(std::move(columns), 0);
    layout.SetFixedCount(setting.fixedCount);
    return layout;
}
