#pragma once
// CQNIconDisplay ("QNIconDisplay10"): the icons of a program, library or
// icon file in one row of raised cells that scrolls sideways, five to the
// visible width. Event 1 (index) when the current cell changes.
#include <string>
#include <vector>

#include "controls/list/QNStyleControl.h"

class CQNIconDisplay : public CQNStyleControl {
    FW_DECLARE_DYNAMIC(CQNIconDisplay)
public:
    enum : DISPID { kDispFileName = 3, kDispCurrentIndex = 4 };
    enum : DISPID { kEventChange = 1 };

    CQNIconDisplay();
    ~CQNIconDisplay() override;

    // Loads the icons of the file; the same name again changes nothing.
    void SetFileName(const std::wstring& name);
    const std::wstring& FileName() const { return m_fileName; }
    void SetCurrentIndex(long n);
    bool RowName(int row, std::wstring& name) const override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void OnAttached() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ReleaseIcons();

    std::wstring m_fileName;
    std::vector<HICON> m_icons;
    HBRUSH m_background;
};
