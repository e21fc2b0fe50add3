#pragma once
// CQNBitmapList: the bitmap list ("QNBitmapList10"): a scrolling grid of the
// program's bitmap resources from which the user picks one.
#include <windows.h>

#include <memory>

#include "controls/list/BitmapListEngine.h"
#include "uilib/controls/QxCustomControl.h"

class CQNBitmapListAccessible;

class CQNBitmapList : public CQxCustomControl, private CQxBitmapListEngine::IOwner {
    FW_DECLARE_DYNAMIC(CQNBitmapList)
public:
    // wParam, lParam: the first and last bitmap resource id (either order).
    static constexpr UINT kMsgAddBitmaps = 0xF7;
    enum : DISPID { kDispVScrollBar = 1, kDispCurSel = 2, kDispCount = 3 };
    enum : DISPID { kEventChoose = 1, kEventChange = 2 };

    CQNBitmapList();
    ~CQNBitmapList() override;

    CQxBitmapListEngine& Engine() { return m_engine; }
    const CQxBitmapListEngine& Engine() const { return m_engine; }
    // True when every bitmap of the range was added.
    bool AddBitmaps(UINT first, UINT last);
    // Event 1 and the double-click notification, for a double click, Enter
    // and the accessible default action.
    void FireChoose(bool notifyParent);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    long m_focusWidth = 2;
    long m_lostFocusWidth = 1;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnBitmapCurrentChanged(int oldPosition, int newPosition) override;

    CQxBitmapListEngine m_engine;
    bool m_bCaptured = false;
    std::unique_ptr<CQNBitmapListAccessible> m_accessible;
};
