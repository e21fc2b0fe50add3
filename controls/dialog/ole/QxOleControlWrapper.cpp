/*
 * Implements the common base of the OLE control windows and defines the concrete classes through a
 * macro. Create asks the concrete class for its CLSID and passes it to CreateOleControl; property
 * reads and writes then go through m_pCtrlSite, so they have an effect only while the control has
 * a site.
 */
#include "controls/dialog/ole/QxOleControlWrapper.h"

#include <cstdarg>

#include "framework/FwOleControlSite.h"

FW_IMPLEMENT_DYNAMIC(CQxOleControlWrapper, CFwWnd)

namespace {

constexpr CLSID kAnimatedGif = {0xC1D69633, 0x0852, 0x11CF, {0x96, 0xE0, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
constexpr CLSID kDisplayIcon = {0x145E2333, 0x03D5, 0x11CF, {0x96, 0xD6, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
constexpr CLSID kCharacterAttributes = {0x145E2223, 0x03D5, 0x11CF, {0x96, 0xD6, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
constexpr CLSID kParagraphAttributes = {0x145E2233, 0x03D5, 0x11CF, {0x96, 0xD6, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
// Shared by CQNPicture and CQNPicture1, which therefore create the same control.
constexpr CLSID kPicture = {0xC1D69033, 0x0852, 0x11CF, {0x96, 0xE0, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
constexpr CLSID kPreview = {0x78593093, 0x1D84, 0x11CF, {0x97, 0x13, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};
constexpr CLSID kWorkPreview = {0x78592B93, 0x1D84, 0x11CF, {0x97, 0x13, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};

}  // namespace

BOOL CQxOleControlWrapper::Create(LPCSTR, LPCSTR windowName, DWORD style, const RECT& rect, CFwWnd* parent, UINT id,
                                  CFwCreateContext*) {
    return CreateOleControl(ControlClassId(), windowName, style, rect, parent, id);
}

// Without a site the write is silently dropped. The compiler does not convert a variadic argument
// to suit type, so the caller must pass what the VARTYPE calls for: VT_R8 needs a double, and an
// integer there would be misread.
void CQxOleControlWrapper::PutProperty(DISPID id, VARTYPE type, ...) {
    if (!m_pCtrlSite)
        return;
    va_list args;
    va_start(args, type);
    m_pCtrlSite->SetPropertyV(id, type, args);
    va_end(args);
}

long CQxOleControlWrapper::GetLongProperty(DISPID id) const {
    // Zero is the result when there is no site.
    long value = 0;
    if (m_pCtrlSite)
        m_pCtrlSite->GetProperty(id, VT_I4, &value);
    return value;
}

#define QX_IMPLEMENT_OLE_CONTROL_WRAPPER(cls, clsid)                  \
    FW_IMPLEMENT_DYNCREATE(cls, CQxOleControlWrapper)                 \
    const CLSID& cls::ControlClassId() const { return clsid; }

QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CQNAMGIF, kAnimatedGif)
QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CQNDispIcon, kDisplayIcon)
QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CQnChrAt, kCharacterAttributes)
QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CQnParAt, kParagraphAttributes)
QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CQNPicture, kPicture)
QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CQNPicture1, kPicture)
QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CqnPsvg, kPreview)
QX_IMPLEMENT_OLE_CONTROL_WRAPPER(CQNWKZVG, kWorkPreview)
