#pragma once
// CQNFontInformationList ("QNFontInformationList10"): a list box of font
// names. Event 1 (index, name) when the current row changes.
#include "controls/list/QNFontInformationBase.h"

class CQNFontInformationList : public CQNFontInformationBase {
    FW_DECLARE_DYNAMIC(CQNFontInformationList)
public:
    CQNFontInformationList() : CQNFontInformationBase(false) {}
    void LoadProperties(CFwPropExchange* px) override { LoadLegacyProperties(px, 0x10001); }

protected:
    bool OnCommandCode(UINT code) override;
    bool WantsFocusRect(const DRAWITEMSTRUCT& item) const override { return item.itemAction == ODA_FOCUS; }
};
