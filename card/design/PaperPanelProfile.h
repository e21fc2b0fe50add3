#pragma once
// CPaperPanelProfile: what a paper family's page on the paper tabs
// remembers from one run to the next: the index of each button group and
// the names of the chosen paper (kind, maker, product as the dictionary has
// them). Restored the first time the user goes to the family's tab.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/settings/DialogProfile.h"

class CPaperPanelProfile : public CDialogProfile {
public:
    // tab: 0 postcards, 1 reply postcards, 2 envelopes, 3 label sheets.
    explicit CPaperPanelProfile(int tab);
    static WORD IdOfTab(int tab);
    // The setting codes a tab's page keeps, in the order of its items.
    static std::vector<int> GroupCodes(int tab);

    // The stored index of a button group (by its setting code); -1 when the
    // page keeps no such value.
    int GroupIndex(int code) const;
    void SetGroupIndex(int code, int index);
    // The names of a dictionary entry as the tab's page keeps them, by
    // profile item; the first item names the paper.
    static std::map<int, std::u16string> PaperTexts(int tab, int key);
    // Takes the names of the dictionary entry.
    void SetPaper(int key);
    // The family's paper the stored names pick; -1 for none.
    int FindPaper(const std::vector<int>& keys) const;
    // A value of the page's own (the flap, the usage filter) by profile item.
    std::int32_t Value(int item) const;
    void SetValue(int item, std::int32_t value);
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;

private:
    int ItemOfCode(int code) const;
    int m_tab;
    std::map<int, std::int16_t> m_shorts;
    std::map<int, std::int32_t> m_ints;
    std::map<int, std::wstring> m_texts;
};

// A sender shown or hidden on a postcard becomes the postcard page's 差出人
// choice (あり or なし), so that the next new card starts the same way.
void RememberSenderChoice(bool shown);
