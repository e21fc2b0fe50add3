#pragma once
// CQNFontInformationSelect ("QNFontInformationSelect10"): the drop-down
// form of the font information list. Events: 1 (index, name) the current
// row changed, 2 the list is about to open, 4 (index, name, accepted) the
// list closed with a row selected. The drop-down list widens to its widest
// name.
#include "controls/list/QNFontInformationBase.h"

class CQNFontInformationSelect : public CQNFontInformationBase {
    FW_DECLARE_DYNAMIC(CQNFontInformationSelect)
public:
    enum : DISPID { kEventChange = 1, kEventDropDown = 2, kEventClosed = 4 };
    CQNFontInformationSelect() : CQNFontInformationBase(true) {}

    void Reset() override;
    int DroppedWidth() const { return m_nWidest; }
    void LoadProperties(CFwPropExchange* px) override { LoadLegacyProperties(px, 0x10001); }

protected:
    bool OnCommandCode(UINT code) override;
    void OnNameAdded(const std::wstring& name) override;
    bool WantsFocusRect(const DRAWITEMSTRUCT&) const override { return true; }
    void ShowCurrentText(const std::wstring& text) override { ::SetWindowTextW(m_hWnd, text.c_str()); }

private:

    int m_nWidest = 0;
    int m_nDropIndex = -1;  // 0-based row at drop-down
    int m_nClosing = 2;     // 2 open or never closed, 0 closed taking, 1 closed cancelling
};
