#pragma once
// CFieldMappingStore: what the column mapping of an import keeps between
// runs. Two heading dictionaries say which column headings belong to which
// item (the shipped one is only read; the user's learns the headings the
// user assigned, the three newest per item); the automatic assignment
// matches a file's first record against both; named formats keep a whole
// assignment under a name of the user's. Everything lives in the user's
// settings below "USER\System"; the address book itself is never touched.
#include <cstdint>
#include <string>
#include <vector>

#include "services/settings/ProfileStore.h"
#include "runtime/core/SprData.h"

class CFieldMappingStore {
public:
    // Kinds of GetItemKeyName's number.
    static constexpr int kByColumn = 1, kByItem = 2;
    // Bytes per file column in a format's "Data": item id, slot, join flag.
    static constexpr int kFormatBytesPerColumn = 3;

    CFieldMappingStore();
    ~CFieldMappingStore();
    CFieldMappingStore(const CFieldMappingStore&) = delete;
    CFieldMappingStore& operator=(const CFieldMappingStore&) = delete;

    // The name an item is known by in the dictionaries: its default name, so
    // that renaming an item keeps what was learned for it.
    bool GetItemKeyName(int kind, int number, std::u16string& out) const;

    // Rows 1..columns of result: [k][1] the engine column the file's column k
    // goes to (0 none), [k][2] its slot among the columns joined there. The
    // first record is read from the import order when it is not a list.
    bool AutoAssign(CSprData& firstRecord, CSprData& result) const;
    // Pairs [i][1] item id, [i][2] the heading the user gave that item.
    void LearnHeadings(const CSprData& pairs);

    bool SaveFormat(const std::uint8_t* data, int columns, const std::wstring& name);
    // Columns read into buffer (3 bytes each); 0 when the format has no data.
    int LoadFormat(std::vector<std::uint8_t>& buffer, const std::wstring& name) const;
    int GetFormatColumnCount(const std::wstring& name) const;
    int EnumFormats(std::vector<std::wstring>& names) const;
    bool DeleteFormat(const std::wstring& name);

    // The alias list of an item key in a dictionary, as stored ("" none).
    std::u16string SystemAliases(const std::u16string& key) const;
    std::u16string UserAliases(const std::u16string& key) const;

private:
    enum class Pass { System, User };
    void AssignItem(int position, Pass pass, const CSprData& record, CSprData& result) const;
    bool MatchAlias(int cno, Pass pass, const std::vector<std::u16string>& parts, const CSprData& record,
                    CSprData& result) const;
    void LearnHeading(int item, const std::u16string& heading);
    std::string FormatKey(const std::wstring& name) const;

    CSprData m_names;  // default item names, 1-based
    CSprData m_ids;    // item ids at the same positions
    CSprData m_shownNames;  // the open book's item names, by item id
    CProfileStore m_store;
};

// The automatic assignment by target: per file column the 1-based position
// in targetItems of the item it goes to (0 none) and its slot there. An
// item that is not among the targets takes nothing. False when the store
// could not assign (no first record, no items).
struct MappedColumn {
    int target = 0;
    int slot = 0;
};
bool AutoAssignToTargets(const CFieldMappingStore& store, const std::vector<int>& targetItems,
                         std::vector<MappedColumn>& columns);

// Alias lists: aliases split by ";" (one at the very end splits nothing),
// each alias parts split by ",", a part starting with "!" negated.
int MappingAliasCount(std::u16string_view list);
std::u16string MappingAliasAt(std::u16string_view list, int k);  // 1-based
std::vector<std::u16string> MappingAliasParts(std::u16string_view alias);
// The list after learning heading: newest first, at most three, no repeats
// of the first three.
std::u16string MappingAliasesAfterLearning(std::u16string_view list, std::u16string_view heading);
// Whether a heading matches an alias's parts: one part as the whole heading,
// several as pieces of it; loose compares width, case and kana forms alike.
bool MappingHeadingMatches(std::u16string_view heading, const std::vector<std::u16string>& parts, bool loose);
