#include "address/io/FieldMappingStore.h"

#include <algorithm>
#include <iterator>

#include "addressbook/Adl.h"
#include "services/settings/UserSettings.h"
#include "misc/core/Cp932.h"
#include "misc/core/Text.h"

namespace {

constexpr char kSystemDictionary[] = "AUTOCNV\\System";
constexpr char kUserDictionary[] = "AUTOCNV\\User";
constexpr char kFormats[] = "CSVFORM";
constexpr int kMaxUserAliases = 3;
constexpr int kMaxJoinedSlots = 6;
constexpr std::uint32_t kWritable = 1;

// The headings the program knows from the start, by item key name. The
// user's settings may hold a list of their own under the same key; that one
// is read instead. Negated parts keep the office items apart from the home
// ones and 住所1 from 住所2.
constexpr struct {
    const char16_t* key;
    const char16_t* aliases;
} kShippedHeadingAliases[] = {
    {u"氏名", u"氏名;名前;お名前;姓名;姓;名;氏;Name;名前,!フリ,!カナ,!よみ,!ヨミ"},
    {u"フリガナ", u"フリガナ;ふりがな;よみがな;読み;ヨミ;カナ;フリガナ,!勤務,!会社;カナ,!会社"},
    {u"敬称", u"敬称"},
    {u"関係", u"関係;続柄"},
    {u"〒", u"〒;郵便番号;〒番号;郵便,!勤務,!会社;ZIP"},
    {u"住所1", u"住所1;住所;住所,!2,!3,!勤務,!会社;都道府県"},
    {u"住所2", u"住所2;住所3;建物;建物名;マンション名;住所,2,!勤務,!会社;住所,3,!勤務,!会社"},
    {u"TEL", u"TEL;電話;電話番号;自宅電話;電話,!勤務,!会社,!携帯,!FAX;TEL,!勤務,!会社"},
    {u"FAX", u"FAX;ファクス;ファックス;FAX,!勤務,!会社"},
    {u"携帯", u"携帯;携帯電話;携帯番号;携帯,!勤務,!会社"},
    {u"メール1", u"メール;メールアドレス;Eメール;E-mail;Email;mail;メール,!勤務,!会社,!2"},
    {u"メール2", u"メール2;メールアドレス2"},
    {u"ホームページ", u"ホームページ;URL;HP"},
    {u"会社名", u"会社名;会社;勤務先;勤務先名;所属先"},
    {u"部署名1", u"部署;部署名;所属;部署名1"},
    {u"部署名2", u"部署名2;課"},
    {u"役職名", u"役職;役職名;肩書;肩書き"},
    {u"勤務先〒", u"勤務先郵便番号;会社郵便番号;郵便,勤務;郵便,会社;〒,勤務;〒,会社"},
    {u"勤務先住所1", u"勤務先住所;会社住所;住所,勤務,!2,!3;住所,会社,!2,!3"},
    {u"勤務先住所2", u"住所,勤務,2;住所,会社,2;住所,勤務,3;住所,会社,3"},
    {u"勤務先TEL", u"勤務先電話;会社電話;電話,勤務;電話,会社;TEL,勤務;TEL,会社"},
    {u"勤務先FAX", u"FAX,勤務;FAX,会社"},
    {u"メモ", u"メモ;備考;コメント;Memo"},
    {u"生年月日", u"生年月日;誕生日"},
    {u"ニックネーム", u"ニックネーム;愛称"},
};

// Items that take every column their aliases match, joined.
bool TakesJoinedHeadings(int item) { return item == 14 || item == 35 || item == 51; }

std::u16string TextOfValue(const CSprData* value) {
    if (!value || value->IsNil())
        return {};
    const CSprString text = value->ToText();
    return std::u16string(text.View());
}

std::u16string ReadAliases(const CProfileStore& store, const char* key, const std::u16string& name) {
    const std::string valueName = qn::misc::Utf16ToCp932(name);
    char buffer[2048] = {};
    if (store.GetString(key, valueName.c_str(), buffer, sizeof buffer, nullptr) <= 0)
        return {};
    return qn::misc::Cp932ToUtf16(buffer);
}

std::u16string NormalizedHeading(std::u16string_view text) {
    return qn::misc::NormalizeText(text, qn::misc::kNormalizeHeading | qn::misc::kNormalizeUpper);
}

// [row][column] of an assignment result, 0 when missing.
int MappingResultCell(const CSprData& result, int row, int column) {
    const CSprData* line = result.Find(row);
    const CSprData* cell = line ? line->Find(column) : nullptr;
    return cell && !cell->IsNil() ? cell->ToInt32() : 0;
}

bool Negated(const std::u16string& part) { return !part.empty() && part.front() == u'!'; }

}  // namespace

int MappingAliasCount(std::u16string_view list) {
    if (list.empty())
        return 0;
    const auto separators = std::count(list.begin(), list.end(), u';');
    return 1 + static_cast<int>(separators) - (list.back() == u';' ? 1 : 0);
}

std::u16string MappingAliasAt(std::u16string_view list, int k) {
    std::size_t start = 0;
    for (int i = 1; i < k; ++i) {
        const std::size_t next = list.find(u';', start);
        if (next == std::u16string_view::npos)
            return {};
        start = next + 1;
    }
    if (start > list.size())
        return {};
    const std::size_t end = list.find(u';', start);
    return std::u16string(list.substr(start, end == std::u16string_view::npos ? list.size() - start : end - start));
}

std::vector<std::u16string> MappingAliasParts(std::u16string_view alias) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = alias.find(u',', start);
        parts.emplace_back(alias.substr(start, end == std::u16string_view::npos ? alias.size() - start : end - start));
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::u16string MappingAliasesAfterLearning(std::u16string_view list, std::u16string_view heading) {
    const int count = MappingAliasCount(list);
    for (int k = 1; k <= count; ++k)
        if (MappingAliasAt(list, k) == heading)
            return std::u16string(list);
    std::u16string learned(heading);
    int kept = 1;
    for (int k = 1; k <= count && kept < kMaxUserAliases; ++k, ++kept)
        learned += u";" + MappingAliasAt(list, k);
    return learned;
}

bool MappingHeadingMatches(std::u16string_view heading, const std::vector<std::u16string>& parts, bool loose) {
    if (parts.empty())
        return false;
    // An empty alias or part names nothing.
    if (std::any_of(parts.begin(), parts.end(), [](const std::u16string& part) { return part.empty() || part == u"!"; }))
        return false;
    if (parts.size() == 1) {
        if (Negated(parts[0]))
            return false;
        return loose ? NormalizedHeading(heading) == NormalizedHeading(parts[0]) : heading == parts[0];
    }
    const std::u16string text = loose ? NormalizedHeading(heading) : std::u16string(heading);
    for (const std::u16string& raw : parts) {
        const bool negated = Negated(raw);
        const std::u16string part = negated ? raw.substr(1) : raw;
        const std::u16string piece = loose ? NormalizedHeading(part) : part;
        if (piece.size() > text.size())
            return false;
        const bool found = text.find(piece) != std::u16string::npos;
        if (found == negated)
            return false;
    }
    return true;
}

bool AutoAssignToTargets(const CFieldMappingStore& store, const std::vector<int>& targetItems,
                         std::vector<MappedColumn>& columns) {
    CSprData record, result;
    if (!store.AutoAssign(record, result))
        return false;
    columns.assign(static_cast<std::size_t>(result.Count()), MappedColumn{});
    for (int k = 1; k <= result.Count(); ++k) {
        const int cno = MappingResultCell(result, k, 1);
        if (cno == 0)
            continue;
        const auto found = std::find(targetItems.begin(), targetItems.end(), ADL_ChgCno2Item(cno));
        if (found == targetItems.end())
            continue;
        columns[static_cast<std::size_t>(k - 1)] = {static_cast<int>(found - targetItems.begin()) + 1,
                                                     MappingResultCell(result, k, 2)};
    }
    return true;
}

CFieldMappingStore::CFieldMappingStore() {
    ADL_GetDefaultMandataRow(5, 1, 20, m_names);
    ADL_GetDefaultMandataRow(5, 1, 1, m_ids);
    ADL_GetMandataRow(2, 20, m_shownNames);
    const std::string root = ProductRootName() + "\\USER\\System";
    m_store.Open(root.c_str(), kWritable);
}

CFieldMappingStore::~CFieldMappingStore() { m_store.Close(); }

bool CFieldMappingStore::GetItemKeyName(int kind, int number, std::u16string& out) const {
    out.clear();
    if ((kind != kByColumn && kind != kByItem) || number == 0)
        return false;
    const int item = kind == kByColumn ? ADL_ChgCno2Item(number) : number;
    for (int i = 1; i <= m_ids.Count(); ++i) {
        const CSprData* id = m_ids.Find(i);
        if (id && !id->IsNil() && id->ToInt32() == item) {
            out = TextOfValue(m_names.Find(i));
            return !out.empty();
        }
    }
    return false;
}

std::u16string CFieldMappingStore::SystemAliases(const std::u16string& key) const {
    std::u16string stored = ReadAliases(m_store, kSystemDictionary, key);
    if (!stored.empty())
        return stored;
    for (const auto& entry : kShippedHeadingAliases)
        if (key == entry.key)
            return entry.aliases;
    return {};
}

std::u16string CFieldMappingStore::UserAliases(const std::u16string& key) const {
    return ReadAliases(m_store, kUserDictionary, key);
}

bool CFieldMappingStore::AutoAssign(CSprData& firstRecord, CSprData& result) const {
    result = CSprData();
    result.MakeAssoc();
    if (firstRecord.Count() == 0 && ADL_GetOrderRecord(1, firstRecord) != 0)
        return false;
    const int columns = firstRecord.Count();
    if (columns == 0)
        return false;
    for (int k = 1; k <= columns; ++k) {
        result.At(k).At(1).SetLong(0);
        result.At(k).At(2).SetLong(0);
    }
    const int items = m_names.Count();
    if (items == 0)
        return false;
    for (int i = 1; i <= items; ++i)
        AssignItem(i, Pass::System, firstRecord, result);
    for (int i = 1; i <= items; ++i)
        AssignItem(i, Pass::User, firstRecord, result);
    return true;
}

void CFieldMappingStore::AssignItem(int position, Pass pass, const CSprData& record, CSprData& result) const {
    const CSprData* id = m_ids.Find(position);
    if (!id || id->IsNil())
        return;
    const int item = id->ToInt32();
    const int cno = ADL_ChgItem2Cno(item);
    if (cno == 0)
        return;
    const std::u16string key = TextOfValue(m_names.Find(position));
    std::u16string list = pass == Pass::System ? SystemAliases(key) : UserAliases(key);
    // A file this program wrote heads its columns with the book's own item
    // names: those come first, so that such a file reads back whole.
    if (pass == Pass::System) {
        const std::u16string shown = TextOfValue(m_shownNames.Find(item));
        list = (shown.empty() || shown.find_first_of(u";,") != std::u16string::npos ? key : shown + u";" + key) +
               (list.empty() ? u"" : u";" + list);
    }
    int aliases = MappingAliasCount(list);
    if (pass == Pass::User)
        aliases = std::min(aliases, kMaxUserAliases);
    for (int k = 1; k <= aliases; ++k) {
        const std::u16string alias = MappingAliasAt(list, k);
        if (MatchAlias(cno, pass, MappingAliasParts(alias), record, result) && !TakesJoinedHeadings(item))
            break;
    }
}

bool CFieldMappingStore::MatchAlias(int cno, Pass pass, const std::vector<std::u16string>& parts,
                                    const CSprData& record, CSprData& result) const {
    const int columns = record.Count();
    int slot = 1;
    for (int k = 1; k <= columns; ++k)
        if (MappingResultCell(result, k, 1) == cno)
            ++slot;
    const bool joined = TakesJoinedHeadings(ADL_ChgCno2Item(cno));
    bool assigned = false;
    for (int k = 1; k <= columns; ++k) {
        if (MappingResultCell(result, k, 1) != 0 || slot > kMaxJoinedSlots)
            continue;
        if (!MappingHeadingMatches(TextOfValue(record.Find(k)), parts, pass == Pass::System))
            continue;
        result.At(k).At(1).SetLong(cno);
        result.At(k).At(2).SetLong(slot);
        assigned = true;
        if (!joined)
            break;
        ++slot;
    }
    return assigned;
}

void CFieldMappingStore::LearnHeadings(const CSprData& pairs) {
    for (int i = 1; i <= pairs.Count(); ++i) {
        const CSprData* pair = pairs.Find(i);
        if (!pair)
            continue;
        const CSprData* item = pair->Find(1);
        const std::u16string heading = TextOfValue(pair->Find(2));
        if (item && !item->IsNil() && !heading.empty())
            LearnHeading(item->ToInt32(), heading);
    }
}

void CFieldMappingStore::LearnHeading(int item, const std::u16string& heading) {
    std::u16string key;
    if (!GetItemKeyName(kByItem, item, key) || MappingAliasCount(SystemAliases(key)) == 0)
        return;
    // The list is kept in code page 932: a heading it cannot hold, or one
    // that would split the list, is not learned rather than kept changed.
    bool mapped = false;
    const std::string bytes = qn::misc::Utf16ToCp932(heading, &mapped);
    if (!mapped || heading.find_first_of(u";,!") != std::u16string::npos)
        return;
    const std::u16string learned = MappingAliasesAfterLearning(UserAliases(key), heading);
    m_store.SetString(kUserDictionary, qn::misc::Utf16ToCp932(key).c_str(), qn::misc::Utf16ToCp932(learned).c_str());
}

std::string CFieldMappingStore::FormatKey(const std::wstring& name) const {
    return std::string(kFormats) + "\\" + qn::misc::Utf16ToCp932(std::u16string(name.begin(), name.end()));
}

bool CFieldMappingStore::SaveFormat(const std::uint8_t* data, int columns, const std::wstring& name) {
    bool mapped = false;
    qn::misc::Utf16ToCp932(std::u16string(name.begin(), name.end()), &mapped);
    if (name.empty() || !mapped || name.find(L'\\') != std::wstring::npos || columns < 0)
        return false;
    const std::string key = FormatKey(name);
    return m_store.SetBinary(key.c_str(), "Data", data,
                             static_cast<std::uint32_t>(columns * kFormatBytesPerColumn)) &&
           m_store.SetInt(key.c_str(), "Count", columns);
}

int CFieldMappingStore::GetFormatColumnCount(const std::wstring& name) const {
    int count = 0;
    m_store.GetInt(FormatKey(name).c_str(), "Count", &count, 0);
    return std::max(count, 0);
}

int CFieldMappingStore::LoadFormat(std::vector<std::uint8_t>& buffer, const std::wstring& name) const {
    const int count = GetFormatColumnCount(name);
    buffer.assign(static_cast<std::size_t>(count * kFormatBytesPerColumn), 0);
    if (count == 0 ||
        m_store.GetBinary(FormatKey(name).c_str(), "Data", buffer.data(), static_cast<std::uint32_t>(buffer.size())) <= 0)
        return 0;
    return count;
}

int CFieldMappingStore::EnumFormats(std::vector<std::wstring>& names) const {
    const ProfileHandle key = m_store.OpenKey(kFormats);
    if (key == 0)
        return 0;
    int added = 0;
    char name[2048] = {};
    for (std::uint32_t index = 0; m_store.EnumKey(key, index, name, sizeof name) > 0; ++index) {
        const std::u16string wide = qn::misc::Cp932ToUtf16(name);
        names.emplace_back(wide.begin(), wide.end());
        ++added;
    }
    m_store.CloseKey(key);
    return added;
}

bool CFieldMappingStore::DeleteFormat(const std::wstring& name) {
    return !name.empty() && m_store.DeleteKey(FormatKey(name).c_str());
}
