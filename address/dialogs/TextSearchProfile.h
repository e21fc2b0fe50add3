#pragma once
// CTextSearchProfile: what the search and the replace dialog share (dialog
// profile 3), so that each opens with what the other left.
#include <array>
#include <cstdint>
#include <string>

#include "services/settings/DialogProfile.h"

class CTextSearchProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 3;
    static constexpr std::size_t kHistory = 10;
    CTextSearchProfile();
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;

    std::int32_t item = 0;       // 0: every text item
    std::int32_t match = 0;      // 0 含む, 1 すべて一致, 2 で始まる, 3 で終わる
    std::int16_t direction = 0;  // 0 先頭から↓, 1 末尾へ↓, 2 先頭へ↑
    std::int32_t matchCase = 0, matchWidth = 0, matchKana = 0;
    std::array<std::wstring, kHistory> searched;  // most recent first
    std::array<std::wstring, kHistory> replacements;
};
