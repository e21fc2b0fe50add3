#include "card/design/PaperPanelProfile.h"

#include <span>

#include "card/PaperClass.h"
#include "card/design/PaperSettingCode.h"
#include "uilib/text/WideString.h"

namespace {

// Where each page keeps its groups (setting code, profile item) and the
// names of its paper (profile item, dictionary item; by the paper's kind).
struct GroupItem {
    int code, item;
};
constexpr GroupItem kPostcardGroups[] = {{kPaperPostcardDirection, 1}, {kPaperPostcardDigits, 2},
                                         {kPaperPostcardSender, 3},    {kPaperPostcardPlace, 4}};
constexpr GroupItem kEnvelopeGroups[] = {
    {kPaperEnvelopeSide, 1}, {kPaperEnvelopeDirection, 2}, {kPaperEnvelopeDigits, 3}};
constexpr GroupItem kLabelGroups[] = {{kPaperLabelSide, 1}, {kPaperLabelDirection, 2}};

std::span<const GroupItem> GroupsOfTab(int tab) {
    if (tab <= 1)
        return kPostcardGroups;
    return tab == 2 ? std::span<const GroupItem>(kEnvelopeGroups) : std::span<const GroupItem>(kLabelGroups);
}

std::u16string FromStored(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
std::wstring ToStored(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

bool IsCommercial(const std::u16string& category) {
    return category == u"市販はがき" || category == u"市販往復はがき";
}

}  // namespace

WORD CPaperPanelProfile::IdOfTab(int tab) {
    switch (tab) {
    case 0: return 9;
    case 1: return 54;
    case 2: return 10;
    default: return 11;
    }
}

CPaperPanelProfile::CPaperPanelProfile(int tab) : CDialogProfile(IdOfTab(tab)), m_tab(tab) { Load(kExchangeLoad); }

std::vector<int> CPaperPanelProfile::GroupCodes(int tab) {
    std::vector<int> codes;
    for (const GroupItem& g : GroupsOfTab(tab))
        codes.push_back(g.code);
    return codes;
}

int CPaperPanelProfile::ItemOfCode(int code) const {
    for (const GroupItem& g : GroupsOfTab(m_tab))
        if (g.code == code)
            return g.item;
    return 0;
}

int CPaperPanelProfile::GroupIndex(int code) const {
    const int item = ItemOfCode(code);
    const auto found = m_shorts.find(item);
    return item && found != m_shorts.end() ? found->second : -1;
}

void CPaperPanelProfile::SetGroupIndex(int code, int index) {
    if (const int item = ItemOfCode(code); item && index >= 0)
        m_shorts[item] = static_cast<std::int16_t>(index);
}

std::int32_t CPaperPanelProfile::Value(int item) const {
    if (const auto found = m_shorts.find(item); found != m_shorts.end())
        return found->second;
    const auto found = m_ints.find(item);
    return found == m_ints.end() ? 0 : found->second;
}

void CPaperPanelProfile::SetValue(int item, std::int32_t value) {
    if (m_shorts.count(item))
        m_shorts[item] = static_cast<std::int16_t>(value);
    else
        m_ints[item] = value;
}

void CPaperPanelProfile::ExchangeItem(int item, int kind, int mode) {
    if (kind == kItemShort) {
        ExchangeShort(item, m_shorts[item], kind, mode);
    } else if (kind == kItemInt) {
        ExchangeInt(item, m_ints[item], kind, mode);
    } else if (kind == kItemString) {
        // Kept as 8-bit text: the dictionary's names are all in code page 932.
        CString text(WideToCp932(m_texts[item]).c_str());
        ExchangeString(item, text, kind, mode);
        m_texts[item] = Cp932ToWide(static_cast<const char*>(text));
    }
}

// The postcard page keeps the kind (5), the four-up product (6) and a
// commercial card's maker and product (8, 9); the reply page the kind (5),
// maker (6) and product (7); the envelope page the name (4); the label page
// the maker (3) and product (4). The first item names the paper.
std::map<int, std::u16string> CPaperPanelProfile::PaperTexts(int tab, int key) {
    const std::u16string category = PaperEntryText(key, 0), name = PaperEntryText(key, 1),
                         product = PaperEntryText(key, 2);
    const bool commercial = IsCommercial(category);
    switch (tab) {
    case 0:
        return {{5, category == u"はがき" ? name : category},
                {6, category == u"４面付はがき" ? product : u""},
                {8, commercial ? name : u""},
                {9, commercial ? product : u""}};
    case 1:
        return {{5, commercial ? u"市販はがき" : name}, {6, commercial ? name : u""}, {7, commercial ? product : u""}};
    case 2: return {{4, name}};
    default: return {{3, name}, {4, product}};
    }
}

void CPaperPanelProfile::SetPaper(int key) {
    for (const auto& [item, text] : PaperTexts(m_tab, key))
        m_texts[item] = ToStored(text);
}

int CPaperPanelProfile::FindPaper(const std::vector<int>& keys) const {
    const auto stored = [this](int item) {
        const auto found = m_texts.find(item);
        return found == m_texts.end() ? std::u16string() : FromStored(found->second);
    };
    for (int key : keys) {
        const std::map<int, std::u16string> texts = PaperTexts(m_tab, key);
        if (texts.empty() || stored(texts.begin()->first).empty())
            return -1;
        bool same = true;
        for (const auto& [item, text] : texts)
            same = same && stored(item) == text;
        if (same)
            return key;
    }
    return -1;
}

void RememberSenderChoice(bool shown) {
    constexpr int kPostcardTab = 0;
    CPaperPanelProfile profile(kPostcardTab);
    profile.SetGroupIndex(kPaperPostcardSender, shown ? 0 : 1);
    profile.Save();
}
