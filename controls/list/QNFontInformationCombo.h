#pragma once
// CQNFontInformationCombo ("QNFontInformationCombo10"): an editable font
// drop-down that keeps the five fonts chosen last at its top, newest first,
// above a separator row and the full list. Its index is logical: it counts
// in the full list whatever rows sit above it. Events: 5 (index, name) the
// current font changed, 2 the list is about to open, 6 (index, name,
// accepted) the list closed with a font chosen.
#include "controls/list/QNFontInformationBase.h"

class CQNFontInformationCombo : public CQNFontInformationBase {
    FW_DECLARE_DYNAMIC(CQNFontInformationCombo)
public:
    enum : DISPID { kDispText = 2 };
    enum : DISPID { kEventDropDown = 2, kEventChange = 5, kEventClosed = 6 };
    static constexpr int kMostRecent = 5;

    CQNFontInformationCombo();
    int RecentCount() const { return m_nRecent; }
    // The full-list index (1-based) of a position, 0 for none.
    int LogicalIndex(int position) const;
    void SetCurrentIndex(long n) override;
    void Reset() override;
    bool RowName(int row, std::wstring& name) const override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    bool OnCommandCode(UINT code) override;
    bool DetachesInputMethod() const override { return false; }
    void OnAttached() override;
    bool WantsFocusRect(const DRAWITEMSTRUCT&) const override { return false; }

private:
    std::wstring FieldText() const;
    void MakeCurrent(int row);
    void RememberRecent(int row);
    int FindRecentPrefix(const std::wstring& name) const;

    int m_nPosition = 0;   // 1-based, counting the recent rows and the separator
    int m_nRecent = 0;
    int m_nClosing = 2;
    std::wstring m_current;
};
