#pragma once
// What the font information list, select and combo share: rows of font
// names with the font-type bits as item data, each drawn in its own face
// behind a glyph for TrueType (bit 4) or printer (bit 2) fonts, and the
// filling from a cached font list.
#include <string>

#include "controls/list/QNStyleControl.h"

class CQxFontList;

class CQNFontInformationBase : public CQNStyleControl {
    FW_DECLARE_DYNAMIC(CQNFontInformationBase)
public:
    enum : DISPID { kDispCurrentIndex = 1 };
    enum : LPARAM { kSeparatorData = -1 };

    ~CQNFontInformationBase() override;

    // Appends every name of the list that no row holds yet, with its type
    // bits. False when the list is empty or a row could not be added.
    bool AddFonts(const CQxFontList& fonts);
    // Appends one name with item data 0.
    bool AddName(const std::wstring& name);
    virtual void Reset();
    std::wstring SelectedText() const;
    // Selects the first row that begins with text; its index + 1, 0 when none.
    int SelectText(const std::wstring& text);
    int Count() const { return RowCount(); }
    int CurrentIndex() const { return m_nCurrent; }
    // Property 1 of the list and select: selects row n - 1 and reports it
    // with event 1 (0 clears the selection).
    virtual void SetCurrentIndex(long n);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;

    void DrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    explicit CQNFontInformationBase(bool select) : CQNStyleControl(select) {}
    // After a name was appended (the select widens its drop-down list).
    virtual void OnNameAdded(const std::wstring&) {}
    // Event 1 (index, name) of the list and select.
    void FireChange(int index, const std::wstring& name);
    // A selection change: event 1 when the row differs from the current one.
    void SelectionChanged();
    // The select shows the current name in its field.
    virtual void ShowCurrentText(const std::wstring&) {}
    // Whether this row gets the focus rectangle.
    virtual bool WantsFocusRect(const DRAWITEMSTRUCT& item) const = 0;
    void DrawGlyph(HDC dc, const RECT& row, LPARAM typeBits);
    void LoadLegacyProperties(CFwPropExchange* px, DWORD version);

    int m_nNames = 0;
    int m_nCurrent = 0;   // 1-based; 0 none
    int m_nHot = -1;      // the row last drawn highlighted

private:
    HBITMAP m_glyphs[2] = {};  // printer, TrueType
};
