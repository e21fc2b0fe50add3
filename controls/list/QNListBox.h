#pragma once
// CQNListBox: the library's list box ("QNListBox10"). It answers the system
// list-box messages itself (texts in code page 932), has numbered properties,
// methods and events for the dialogs' proxies, and draws its rows, columns
// and check boxes through its engine.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/list/ListBoxEngine.h"
#include "uilib/controls/QxCustomControl.h"

class CQNListBoxAccessible;

class CQNListBox : public CQxCustomControl, private IQxListBoxOwner {
    FW_DECLARE_DYNAMIC(CQNListBox)
public:
    enum : DISPID {
        kDispSort = 1, kDispColumns = 2, kDispLines = 3, kDispHScrollBar = 4, kDispVScrollBar = 5,
        kDispNoEntryMsg = 6, kDispAutoExtent = 7, kDispSelectMode = 8, kDispPriorityLines = 9,
        kDispTypeAhead = 11, kDispTopIndex = 12, kDispHOffset = 13, kDispCurSel = 14, kDispCount = 15,
        kDispResetContent = 16, kDispDeleteString = 17, kDispEnsureVisible = 18, kDispGetIndexAt = 19,
        kDispFindStringExact = 20, kDispAddColumn = 21, kDispItemEnabled = 23, kDispSubItemText = 24,
        kDispItemText = 25, kDispItemChecked = 27, kDispColumnPos = 29, kDispRemoveColumns = 30,
    };
    enum : DISPID { kEventDblClick = 2, kEventSelChange = 3, kEventCheckChanging = 4, kEventCheckChanged = 5,
                    kEventTypeAhead = 6 };
    // Adds a row whose UTF-16 text is in lParam.
    static constexpr UINT kMsgAddWide = WM_USER + 256;

    CQNListBox();
    ~CQNListBox() override;

    CQxListBoxEngine& Engine() { return m_engine; }
    const CQxListBoxEngine& Engine() const { return m_engine; }

    // What the proxies call directly; indices 1-based.
    int AddItem(std::u16string_view text);
    // Before index (count + 1 appends); the new position, -1 on failure.
    int InsertItem(int index, std::u16string_view text);
    // The span of column (0-based) in the row's cell, clipped to the items
    // rectangle; empty when the row is not visible.
    RECT ColumnRect(int index, int column) const;
    int GetNotifyTop() const { return m_engine.NotifyTop() ? 1 : 0; }
    void SetNotifyTop(int value);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Default action of a mode-0 row (as a double click) for accessibility.
    void FireDoubleClick();
    bool HasFocus() const { return ::GetFocus() == m_hWnd && m_hWnd; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnListMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    void SetupFont();

    // IQxListBoxOwner
    HWND OwnerWindow() const override { return m_hWnd; }
    HFONT OwnerFont() const override { return m_hFont; }
    bool OwnerEnabled() const override;
    int DialogXToPixels(int x) const override;
    void OnFocusChanged(int oldIndex, int newIndex, int newPosition) override;
    void OnSelectionChanged(int oldIndex, int newIndex) override;
    void OnCheckChanging(int index, bool state) override;
    void OnCheckChanged(int index, int position) override;
    void OnTypeAheadText(const std::u16string& text) override;
    void OnTopChanged(int index) override;
    void OnAccessibleEvent(DWORD event, int position) override;

    CQxListBoxEngine m_engine;
    HFONT m_hFont = nullptr;
    DWORD m_state = 0;  // 0x2: the button went down in the window
    std::unique_ptr<CQNListBoxAccessible> m_accessible;
};
