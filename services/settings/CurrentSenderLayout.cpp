/*
 * Settles which sender layout is held and answers questions about it. EnsureCurrentSenderLayout
 * tries names in order of preference and stops at the first that is held already or can be loaded.
 * The stored current name doubles as the note of what the target holds: it is written at the end
 * and read at the start of the next call. The functions after it read single elements of a layout
 * and fall back to a fixed value when one is missing or cannot be converted.
 */
#include "services/settings/CurrentSenderLayout.h"

#include "services/settings/UserSettings.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprArray.h"

namespace {

// Counted in UTF-16 units before conversion: twelve kanji pass and become 24 bytes in code page
// 932.
constexpr std::size_t kMaxDocumentNameLength = 12;

bool SameName(const std::string& a, const std::string& b) { return CString(a.c_str()).CompareNoCase(b.c_str()) == 0; }

int ReadInt(const CSprData& layout, int key, int fallback) {
    const CSprData* value = layout.Find(key);
    if (!value)
        return fallback;
    try {
        return value->ToInt32();
    } catch (...) {
        return fallback;
    }
}

bool ReadBool(const CSprData& layout, int key) {
    const CSprData* value = layout.Find(key);
    if (!value)
        return false;
    try {
        return value->ToBool();
    } catch (...) {
        return false;
    }
}

}  // namespace

const std::string& FirstSenderLayoutName() {
    static const std::string name = qn::misc::Utf8ToCp932("差出人1");
    return name;
}

CSprData& CurrentSenderLayout() {
    static CSprData layout;
    return layout;
}

bool HoldsSenderLayout(const CSprData& value) { return value.Tag() == qn::spr::kTagAssoc; }

int LoadSenderViewLayout(CUserSettings& settings, const char* name, CSprData& out) {
    if (!name)
        return 0;
    // Read into a local first, so a failed load leaves out as it was.
    CSprData read;
    if (settings.GetSenderViewLayout(name, read) && HoldsSenderLayout(read)) {
        qn::spr::CopyInto(&out, &read);
        return 1;
    }
    settings.DeleteSenderViewLayout(name);
    return 0;
}

int EnsureCurrentSenderLayout(CUserSettings& settings, CSprData* target,
                              const std::optional<std::u16string>& documentLayoutName) {
    // No value at all ends here with nothing changed, whereas an empty name goes on to the stored
    // current one.
    if (!target || !documentLayoutName)
        return 0;
    std::string loaded;
    // When the target holds no layout, the stored name says nothing about it; loaded then stays
    // empty and the layout is read from the settings.
    if (HoldsSenderLayout(*target)) {
        CString current;
        if (settings.GetCurrentSenderViewName(current))
            loaded = current.GetString();
    }
    // Each candidate in turn: the one held already needs no loading.
    std::string candidate;
    int result = -1;
    const auto tryName = [&](const std::string& name) {
        candidate = name;
        if (SameName(name, loaded))
            result = 0;
        else if (LoadSenderViewLayout(settings, name.c_str(), *target) > 0)
            result = 1;
        return result >= 0;
    };
    const std::u16string& documentName = *documentLayoutName;
    bool settled = !documentName.empty() && documentName.size() <= kMaxDocumentNameLength &&
                   tryName(qn::misc::Utf16ToCp932(documentName));
    CString stored;
    if (!settled && settings.GetCurrentSenderViewName(stored))
        settled = tryName(stored.GetString());
    CString first;
    // Asked only now, because a candidate that failed has been deleted from the settings and entry
    // 0 may have changed.
    if (!settled && settings.GetSenderViewLayoutName(0, first))
        settled = tryName(first.GetString());
    if (!settled) {
        if (SameName(candidate, FirstSenderLayoutName())) {
            result = 0;
        } else {
            candidate = FirstSenderLayoutName();
            MakeDefaultSenderLayout(*target);
            if (!settings.SetSenderViewLayout(candidate.c_str(), *target)) {
                // A layout that could not be saved is dropped, and the stored current name keeps
                // its old value.
                target->Release();
                return 0;
            }
            result = 1;
        }
    }
    settings.SetCurrentSenderViewName(candidate.c_str());
    return result;
}

int GetSenderAddressKind(const CSprData& layout) { return ReadInt(layout, kSenderKindKey, 1) == 2 ? 2 : 1; }

bool IsCompanySender(const CSprData& layout) { return GetSenderAddressKind(layout) != 1; }

bool IsSenderLabelUsed(const CSprData& layout, int index) {
    if (index < kFirstSenderField || index > kLastSenderField)
        return false;
    if (index <= 20)
        return true;
    if (ReadBool(layout, kSenderAllLabelsKey))
        return true;
    // Kinds 21 to 28 go with value 1 and 29 to 32 with value 2: with element 100 at 1, index 23 is
    // used and 30 is not. A missing element reads as 0 here and matches neither.
    return ReadInt(layout, kSenderKindKey, 0) == (index <= 28 ? 1 : 2);
}
