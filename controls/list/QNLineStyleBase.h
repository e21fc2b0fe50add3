#pragma once
// What the line-style list and select share: rows of line samples (a
// caption row "なし", the five stock styles, the styles of a user table),
// the view modes that choose among them, their drawing and names.
#include <memory>
#include <vector>

#include "controls/list/QNStyleControl.h"
#include "controls/list/core/LinePatterns.h"

class CQNLineStyleBase : public CQNStyleControl {
    FW_DECLARE_DYNAMIC(CQNLineStyleBase)
public:
    enum : DISPID { kDispCurrentIndex = 2, kDispView = 3, kDispCount = 4, kDispVisibleCaption = 6, kDispReload = 7 };
    enum View { kViewStock = 0, kViewUser = 1, kViewBoth = 2 };

    ~CQNLineStyleBase() override;

    // The user line-style table the user modes show; not owned, null for none.
    void SetUserTable(const std::vector<UserLineStyle>* table) { m_pUserTable = table; }
    int CurrentIndex() const { return m_nCurrent; }
    int View() const { return m_nView; }
    void SetView(int view);
    void SetVisibleCaption(bool visible);
    const LineStyleRecord* Record(int row) const;

    bool RowName(int row, std::wstring& name) const override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;

protected:
    CQNLineStyleBase(bool select, DISPID changeEvent, DISPID captionEvent, DWORD version);

    void OnAttached() override;
    void DeleteItem(const DELETEITEMSTRUCT& item) override;
    // After a selection change: raises the caption or the change event.
    void ReportChange();
    void LoadLineStyleProperties(CFwPropExchange* px);

private:
    enum : unsigned { kClearRows = 0x01, kStockRows = 0x10, kUserRows = 0x20 };
    void Rebuild(int view, bool force);
    void AddRecord(const LineStyleRecord& record);

    std::vector<std::unique_ptr<LineStyleRecord>> m_records;
    const std::vector<UserLineStyle>* m_pUserTable = nullptr;
    DISPID m_changeEvent;
    DISPID m_captionEvent;
    DWORD m_dwVersion;
    int m_nCurrent = 1;
    int m_nView = kViewStock;
    bool m_bVisibleCaption = true;
    bool m_bBuilt = false;
};
