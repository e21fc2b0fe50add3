#pragma once
// CCharKindConvertDlg: "文字種の変換": converts the characters of one text
// item, or of every text item, of a range of records: to full or half
// width by kinds of character, digits to kanji numerals or back. Unlike the
// other bulk tools the dialog makes the engine call itself, on OK.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "address/tools/RecordRangeBox.h"
#include "runtime/core/SprData.h"
#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

class CCharKindConvertProfile : public CDialogProfile {
public:
    CCharKindConvertProfile();
    void ExchangeItem(int item, int kind, int mode) override;
    bool Save() { return Load(kExchangeSave); }
    std::int32_t item = 0;  // 0 every text item
    std::int16_t method = 0, flags = 0, range = 0;
    std::int32_t from = 1, to = 1;
};

// The engine's request: item (0 all), method code, kind flags, range, from, to.
struct CharKindRequest {
    int item = 0, method = 0, flags = 0, range = 0, from = 0, to = 0;
};
// Method option (0-4) and ticked flags to the engine's method code and flags.
CharKindRequest CharKindRequestOf(int methodOption, int tickedFlags);
CSprData CharKindRequestList(const CharKindRequest& request);

class CCharKindConvertDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2507;
    static constexpr int kItemBox = 10074;
    static constexpr int kMethods[5] = {10075, 10076, 10077, 10078, 10079};
    static constexpr int kDigits = 10084, kKatakana = 10085, kLetters = 10086, kSymbols = 10087;
    static constexpr int kHalfDigits = 10088, kFullDigits = 10089, kKanjiNote = 10199;
    static constexpr int kAllShown = 10080, kRun = 10081, kSelected = 10082;
    static constexpr int kFrom = 10094, kTo = 10095;
    static constexpr DWORD kNoKind = 0x0F80258A;

    CCharKindConvertDlg();
    // The item converted (0 every text item); -1 before a conversion.
    int ConvertedItem() const { return m_converted; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int MethodOption() const;
    int TickedFlags() const;
    void ShowKinds();

    CCharKindConvertProfile m_profile;
    CRecordRangeBox m_range;
    std::vector<int> m_items;  // ids, in the combo's order after its first line
    int m_converted = -1;
};
