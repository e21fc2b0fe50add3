#pragma once
// The messages the folder view's reports arrive as, in the listing window's
// queue. Each carries its payload in lParam; the handler owns and frees it.
#include <windows.h>

namespace filer {

constexpr UINT kMsgItemBatch = WM_USER + 52;   // wParam generation, lParam ItemBatchPayload*
constexpr UINT kMsgViewMode = WM_USER + 54;    // lParam mode | tree bits (qn::vda::FilerViewMode)
constexpr UINT kMsgImageList = WM_USER + 55;   // lParam HIMAGELIST
constexpr UINT kMsgClearItems = WM_USER + 62;  // wParam generation
constexpr UINT kMsgStatus = WM_USER + 63;      // wParam generation, lParam StatusPayload*
constexpr UINT kMsgOperationDone = WM_USER + 69;  // wParam kind, lParam HRESULT
constexpr UINT kMsgFirstEvent = WM_USER + 50;
constexpr UINT kMsgLastEvent = WM_USER + 74;

}  // namespace filer
