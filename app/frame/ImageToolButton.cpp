#include "app/frame/ImageToolButton.h"

namespace {
constexpr DWORD kHiddenBoxStyle = 0x40000B44;
constexpr DWORD kSpacerStyle = 0x40000844;
}  // namespace

void CImageToolButton::Init(SIZE button, SIZE image, UINT bitmap, UINT command) {
    m_sizeButton = button;
    m_sizeImage = image;
    m_nBitmap = bitmap;
    m_nCommand = command;
}

BOOL CImageToolButton::CreateButton(CFwWnd* parent, UINT id) {
    if (!CreateBox(parent, id, kHiddenBoxStyle, RECT{0, 0, 0, 0}))
        return FALSE;
    return Rebuild(ToolBoxButtons{{0, m_nCommand}}) ? TRUE : FALSE;
}

BOOL CToolBoxSpacer::CreateSpacer(CFwWnd* parent) {
    if (!CreateBox(parent, 0, kSpacerStyle, RECT{0, 0, 0, 0}))
        return FALSE;
    return Rebuild(ToolBoxButtons{{-1, 0}}) ? TRUE : FALSE;
}
