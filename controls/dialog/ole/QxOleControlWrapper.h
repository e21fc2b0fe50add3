#pragma once
// Thin window classes over real OLE controls that templates name by CLSID:
// each creates its control by that CLSID, whatever class name it is given,
// and offers typed property access through the control's site.
#include <windows.h>

#include "framework/FwWnd.h"

class CQxOleControlWrapper : public CFwWnd {
    FW_DECLARE_DYNAMIC(CQxOleControlWrapper)
public:
    // The class name and the creation context are not used.
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CFwWnd* parent, UINT id,
                CFwCreateContext* context = nullptr) override;
    virtual const CLSID& ControlClassId() const = 0;

protected:
    void PutProperty(DISPID id, VARTYPE type, ...);
    long GetLongProperty(DISPID id) const;
};

#define QX_OLE_CONTROL_WRAPPER(cls)                                            \
    class cls : public CQxOleControlWrapper {                                  \
        FW_DECLARE_DYNCREATE(cls)                                              \
    public:                                                                    \
        const CLSID& ControlClassId() const override;                          \
    }

QX_OLE_CONTROL_WRAPPER(CQNAMGIF);
QX_OLE_CONTROL_WRAPPER(CQNDispIcon);
QX_OLE_CONTROL_WRAPPER(CQnChrAt);
QX_OLE_CONTROL_WRAPPER(CQnParAt);
QX_OLE_CONTROL_WRAPPER(CQNPicture);
QX_OLE_CONTROL_WRAPPER(CQNWKZVG);

// The picture control with the accessors its dialogs use.
class CQNPicture1 : public CQxOleControlWrapper {
    FW_DECLARE_DYNCREATE(CQNPicture1)
public:
    const CLSID& ControlClassId() const override;
    void SetProp3(BOOL value) { PutProperty(3, VT_BOOL, value); }
    long GetProp7() const { return GetLongProperty(7); }
    long GetProp8() const { return GetLongProperty(8); }
};

// The preview control: one setter per property id, in the type the id takes.
class CqnPsvg : public CQxOleControlWrapper {
    FW_DECLARE_DYNCREATE(CqnPsvg)
public:
    const CLSID& ControlClassId() const override;
    void SetProp4(short value) { PutProperty(4, VT_I2, value); }
    void SetProp5(short value) { PutProperty(5, VT_I2, value); }
    void SetProp6(short value) { PutProperty(6, VT_I2, value); }
    void SetProp7(double value) { PutProperty(7, VT_R8, value); }
    void SetProp8(double value) { PutProperty(8, VT_R8, value); }
    void SetProp9(short value) { PutProperty(9, VT_I2, value); }
    void SetProp10(short value) { PutProperty(10, VT_I2, value); }
    void SetProp11(double value) { PutProperty(11, VT_R8, value); }
    void SetProp12(double value) { PutProperty(12, VT_R8, value); }
    void SetProp13(double value) { PutProperty(13, VT_R8, value); }
    void SetProp14(double value) { PutProperty(14, VT_R8, value); }
    void SetProp15(double value) { PutProperty(15, VT_R8, value); }
    void SetProp16(double value) { PutProperty(16, VT_R8, value); }
    void SetProp18(long value) { PutProperty(18, VT_I4, value); }
    void SetProp19(long value) { PutProperty(19, VT_I4, value); }
    void SetProp21(long value) { PutProperty(21, VT_I4, value); }
    void SetProp23(long value) { PutProperty(23, VT_I4, value); }
    void SetProp26(long value) { PutProperty(26, VT_I4, value); }
    void SetProp27(long value) { PutProperty(27, VT_I4, value); }
};
