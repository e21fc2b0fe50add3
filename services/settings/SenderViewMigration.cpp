/*
 * Fills the sender layouts of the user settings from two sources: the sender records in another
 * program's store, and the card views of an earlier settings tree. For the first, ReadSenders
 * fetches the record list, then AddSenders parses the records and builds layouts with
 * MakeSenderLayout. Both paths end in StoreChecked and share the limit of 30 and the case-blind
 * name test, AddSenders against the caller's list and ImportEarlierSenderViews against one it
 * builds with TakenNames. m_allTakenOver starts true and is only ever cleared, so one object gives
 * one verdict over all its imports.
 */
#include "services/settings/SenderViewMigration.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "services/settings/ProfileStore.h"
#include "services/settings/UserSettings.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprSerializer.h"
#include "uilib/text/WideString.h"

namespace {

constexpr char kCardViews[] = "USER\\SYSTEM\\CARDVIEWMANAGE";
constexpr char kEarlierLayoutValue[] = " ";
constexpr char kCurrentValue[] = "Value";
constexpr int kSenderMarkElement = 100;
constexpr int kImportedElement = 101;
// Indexed by version - 1, so the order must follow the version numbers: version 7 gives "2004",
// while ReadSenders opens the store "ZURI\14.0" for it.
const char* const kZuriLabels[] = {"8", "9", "10", "11", "12", "13", "2004", "2005", "2006", "2007", "2008"};

// A name that addresses exactly one sub-key. The test runs on the wide form:
// a trail byte of a double-byte character may be a backslash byte.
bool UsableName(const std::string& name) {
    return !name.empty() && Cp932ToWide(name).find(L'\\') == std::wstring::npos;
}

bool Taken(const std::vector<std::string>& taken, const std::string& name) {
    return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return SameLayoutName(t, name); });
}

// Compares the serialized bytes, so nested content is covered too. A value that cannot be
// serialized counts as different, which makes the read-back check fail rather than throw.
bool SameValue(const CSprData& a, const CSprData& b) {
    try {
        return qn::spr::Serialize(a) == qn::spr::Serialize(b);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool SameLayoutName(const std::string& a, const std::string& b) {
    return ::lstrcmpiW(Cp932ToWide(a).c_str(), Cp932ToWide(b).c_str()) == 0;
}

std::vector<std::string> CSenderViewMigration::TakenNames() const {
    std::vector<std::string> names;
    CString name;
    for (int i = 0; m_settings.GetSenderViewLayoutName(i, name); ++i)
        names.emplace_back(name.GetString());
    return names;
}

const char* CSenderViewMigration::VersionLabel(int version) {
    return version >= kFirstZuriVersion && version <= kLastZuriVersion ? kZuriLabels[version - 1] : "";
}

int CSenderViewMigration::ReadSenders(int version, CSprData& records) const {
    records.SetNil();
    if (version < kFirstZuriVersion || version > kLastZuriVersion)
        return 0;
    const std::string storeName = "ZURI\\" + std::to_string(version + 7) + ".0";
    const std::string key = qn::misc::Utf8ToCp932("USER\\Dialog\\作成情報");
    CSprData value;
    // The user's own settings win when the whole key is there.
    CProfileStore user;
    // Only a missing key sends the read on to the machine's settings. When the user's key exists
    // but its value cannot be read, the result is 0 records, not the machine's list.
    ProfileHandle userKey = user.Open(storeName.c_str(), 0) ? user.OpenKey(key.c_str()) : 0;
    user.CloseKey(userKey);
    bool read = false;
    if (userKey) {
        read = ReadEngineValue(user, key.c_str(), " ", value);
    } else {
        CProfileReader machine;
        read = machine.Open(storeName.c_str()) && ReadEngineValue(machine, key.c_str(), " ", value);
    }
    if (!read)
        return 0;
    const CSprData* member = value.Find(u"差出人情報");
    const CSprData* list = member ? member->Find(1) : nullptr;
    if (!list || list->Count() <= 0)
        return 0;
    records = *list;
    return records.Count();
}

CSprData CSenderViewMigration::MakeSenderLayout(const SenderLayoutFields& fields) {
    CSprData layout;
    layout.MakeAssoc();
    for (const auto& [element, text] : fields.texts)
        layout.At(element).SetText(text);
    layout.At(kSenderMarkElement).SetInt(fields.kind);
    layout.At(kImportedElement).SetBool(fields.imported);
    return layout;
}

bool CSenderViewMigration::StoreChecked(const std::string& name, const CSprData& layout) {
    CSprData back;
    return m_settings.SetSenderViewLayout(name.c_str(), layout) &&
           m_settings.GetSenderViewLayout(name.c_str(), back) && SameValue(layout, back);
}

int CSenderViewMigration::AddSenders(const CSprData& records, int count, std::vector<std::string>& taken) {
    int added = 0;
    // Records count from 1. Passing over a malformed, unnamed or already taken record leaves
    // m_allTakenOver alone; only a failed store clears it. With 29 names in taken, one more layout
    // is added and the loop ends.
    for (int i = 1; i <= count && static_cast<int>(taken.size()) < kMaxSenderLayouts; ++i) {
        const CSprData* record = records.Find(i);
        if (!record || record->Deref().Tag() != qn::spr::kTagString)
            continue;
        std::u16string name16, rest;
        if (!CZuriSenderImport::SplitRecord(record->Deref().TextView(), name16, rest))
            continue;
        SenderLayoutFields fields;
        const std::string name = qn::misc::Utf16ToCp932(name16);
        if (!CZuriSenderImport::ParseSenderText(rest, fields) || !UsableName(name) || Taken(taken, name))
            continue;
        if (!StoreChecked(name, MakeSenderLayout(fields))) {
            m_allTakenOver = false;
            continue;
        }
        taken.push_back(name);
        ++added;
    }
    return added;
}

void CSenderViewMigration::EnsureCurrentSenderView() {
    CString current;
    // An unreadable name and a stored empty one are treated alike. With no layouts at all, nothing
    // is written.
    if (m_settings.GetCurrentSenderViewName(current) && !current.IsEmpty())
        return;
    CString first;
    if (m_settings.GetSenderViewLayoutName(0, first))
        m_settings.SetCurrentSenderViewName(first);
}

int CSenderViewMigration::ImportEarlierSenderViews(const char* storeName, int& added) {
    added = 0;
    CProfileStore earlier;
    CSprData names;
    if (!earlier.Open(storeName, 0) || !ReadEngineValue(earlier, kCardViews, kEarlierLayoutValue, names) ||
        (names.Tag() != qn::spr::kTagFixedArray && names.Tag() != qn::spr::kTagAssoc)) {
        m_allTakenOver = false;
        return kImportListUnreadable;
    }
    char currentBuffer[261] = {};
    earlier.GetString(kCardViews, kCurrentValue, currentBuffer, sizeof currentBuffer - 1, nullptr);
    const std::string earlierCurrent = currentBuffer;
    std::string newCurrent;

    std::vector<std::string> taken = TakenNames();
    int result = 0;
    const int count = names.Count();
    for (int i = 1; i <= count; ++i) {
        // Tested before each entry, so filling the last place with the last entry still gives 0.
        // With 28 stored and three good entries, two are added and the third gives kImportFull.
        if (static_cast<int>(taken.size()) >= kMaxSenderLayouts) {
            result = kImportFull;
            m_allTakenOver = false;
            break;
        }
        const CSprData* entry = names.Find(i);
        if (!entry || entry->Deref().Tag() != qn::spr::kTagString) {
            m_allTakenOver = false;
            continue;
        }
        const std::string name = qn::misc::Utf16ToCp932(entry->Deref().TextView());
        CSprData layout;
        // Appended step by step: GCC 12 misreads the inlined chain of
        // temporaries as a copy past the end (-Warray-bounds).
        std::string key = kCardViews;
        key += '\\';
        key += name;
        if (!UsableName(name) || !ReadEngineValue(earlier, key.c_str(), kEarlierLayoutValue, layout)) {
            m_allTakenOver = false;
            continue;
        }
        // Set before storing, so that the read-back comparison covers the mark too.
        layout.At(kSenderMarkElement).SetInt(1);
        std::string target = name;
        // Unlike in AddSenders, a taken name gets a suffix instead of being skipped: "A" becomes
        // "A(追加1)", or "A(追加2)" if that is taken as well.
        for (int n = 1; Taken(taken, target); ++n)
            target = name + qn::misc::Utf8ToCp932("(追加") + std::to_string(n) + ")";
        if (!StoreChecked(target, layout)) {
            m_allTakenOver = false;
            continue;
        }
        taken.push_back(target);
        ++added;
        // Compared by the earlier name but remembered by the stored one, so the current choice
        // follows a renamed layout.
        if (!earlierCurrent.empty() && SameLayoutName(name, earlierCurrent))
            newCurrent = target;
    }
    // Also reached after stopping at the limit. If the earlier current view was not imported, the
    // present choice stays.
    if (!newCurrent.empty())
        m_settings.SetCurrentSenderViewName(newCurrent.c_str());
    return result;
}
