#pragma once
// IQxControlDispatch: what callers outside a custom control see of it
// (stock properties, methods and events by dispatch id, persisted
// properties, the window-handle map). CQxStockDispatch is the stock
// implementation embedded in every control.
#include <windows.h>
#include <oleauto.h>

#include <cstdarg>

#include "framework/FwFontHolder.h"
#include "framework/String.h"

class CFwArchive;
class CFwPropExchange;
class CFwWnd;

// Stock dispatch ids.
enum : DISPID {
    kQxDispidAppearance = -520,
    kQxDispidCaption = -518,
    kQxDispidText = -517,
    kQxDispidEnabled = -514,
    kQxDispidForeColor = -513,
    kQxDispidBorderStyle = -504,
    kQxDispidBackColor = -501,
    kQxDispidRefresh = -550,
    kQxDispidDoClick = -551,
};

// Stock-event mask bits; kQxEventNoFocus keeps buttons from taking the
// focus or capturing the mouse.
enum : DWORD {
    kQxEventClick = 0x01,
    kQxEventDblClick = 0x02,
    kQxEventKeyDown = 0x04,
    kQxEventKeyPress = 0x08,
    kQxEventKeyUp = 0x10,
    kQxEventMouseDown = 0x20,
    kQxEventMouseMove = 0x40,
    kQxEventMouseUp = 0x80,
    kQxEventNoFocus = 0x80000000u,
};

// Stock-property mask bits, as persisted in "_StockProps".
enum : ULONG {
    kQxStockBackColor = 0x01,
    kQxStockCaption = 0x02,
    kQxStockFont = 0x04,
    kQxStockForeColor = 0x08,
    kQxStockText = 0x10,
    kQxStockBorderStyle = 0x20,
    kQxStockEnabled = 0x40,
    kQxStockAppearance = 0x80,
};

class IQxControlDispatch {
public:
    // Numeric results are 32-bit (long*); Caption and Text go to a CString*.
    HRESULT CallGetProperty(DISPID id, VARTYPE type, void* value) { return GetProperty(id, type, value); }
    virtual HRESULT GetProperty(DISPID id, VARTYPE type, void* value) = 0;
    // 16-bit and BOOL values are passed as int, colours as long, strings as
    // const char*.
    HRESULT CallPutProperty(DISPID id, VARTYPE type, ...);
    virtual HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) = 0;
    HRESULT CallInvoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes, ...);
    virtual HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                           va_list args) = 0;
    // Loads the persisted properties from archive; S_OK unless the stream
    // could not be read at all.
    virtual HRESULT LoadFromArchive(CFwArchive& archive) = 0;
    virtual HRESULT RegisterWindow(HWND hwnd) = 0;
    virtual HRESULT UnregisterWindow() = 0;
    virtual LRESULT OnMnemonic(UINT key) = 0;
    virtual int GetControlKind() = 0;
    virtual int Reserved() = 0;
    virtual ~IQxControlDispatch() = default;
    virtual void LoadProperties(CFwPropExchange* px) = 0;
    // The control's framework window.
    virtual CFwWnd* GetOwner() const = 0;
};

class CQxStockDispatch : public IQxControlDispatch {
public:
    explicit CQxStockDispatch(CFwWnd* owner);
    ~CQxStockDispatch() override;
    CQxStockDispatch(const CQxStockDispatch&) = delete;
    CQxStockDispatch& operator=(const CQxStockDispatch&) = delete;

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    HRESULT LoadFromArchive(CFwArchive& archive) override;
    HRESULT RegisterWindow(HWND hwnd) override;
    HRESULT UnregisterWindow() override;
    LRESULT OnMnemonic(UINT) override { return 0; }
    int GetControlKind() override { return 0; }
    int Reserved() override { return 0; }
    void LoadProperties(CFwPropExchange* px) override;
    CFwWnd* GetOwner() const override { return m_pOwner; }

    void ExchangeExtent(CFwPropExchange* px);
    void ExchangeStockProps(CFwPropExchange* px);

    // The messages every control handles; previous is the window procedure
    // from before subclassing (DefWindowProc when null).
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC previous);

    // Raises an event to the parent window's event handlers. Parameter
    // types are VARTYPE bytes (0x40 marks a value passed by pointer).
    void FireEvent(DISPID id, const BYTE* paramTypes, ...);
    void FireEventV(DISPID id, const BYTE* paramTypes, va_list args);

    BOOL GetEnabled() const;
    void SetBackColor(OLE_COLOR color) { m_backColor = color; }
    void SetForeColor(OLE_COLOR color) { m_foreColor = color; }
    OLE_COLOR GetBackColor() const { return m_backColor; }
    OLE_COLOR GetForeColor() const { return m_foreColor; }
    // The colours as GDI colour references.
    COLORREF TranslatedBackColor() const;
    COLORREF TranslatedForeColor() const;
    HWND GetSafeHwnd() const;

    ULONG m_ulStockProps = 0;
    long m_lExtentX = 0, m_lExtentY = 0;
    CFwFontHolder m_font;
    HFONT m_hWindowFont = nullptr;
    CString m_strText;
    DWORD m_dwEventMask = 0;
    WORD m_wButtonState = 0;
    WORD m_wDblClickState = 0;
    // The framework window object that created this control for an
    // existing window; the control deletes itself after its window then.
    CFwWnd* m_pOwningProxy = nullptr;

private:
    LRESULT CallDefault(UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC previous);
    LRESULT OnKeyEvent(DISPID id, DWORD enableBit, UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC previous);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam, WNDPROC previous);
    void ButtonDown(WORD button, WPARAM wParam, LPARAM lParam);
    void ButtonUp(WORD button, WPARAM wParam, LPARAM lParam);
    void ButtonDblClk(WORD button, WPARAM wParam, LPARAM lParam);
    void ReleaseCaptureIfIdle();
    void ReapplyFrame();
    void Invalidate();
    HFONT WindowFont();

    CFwWnd* m_pOwner;
    OLE_COLOR m_backColor;
    OLE_COLOR m_foreColor;
};

// The in-process control of a window, or null (null handle, a window that is
// not one of the library's custom controls, or one already destroyed).
IQxControlDispatch* FindControlDispatch(HWND hwnd);

// "Qfex Window Message for Getting IQxCtrl": every custom control answers it
// with its IQxControlDispatch.
UINT GetControlQueryMessage();

// Shift state of event parameters: 1 Shift, 2 Ctrl, 4 Alt.
short CurrentShiftState();
