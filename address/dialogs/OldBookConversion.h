#pragma once
// What an address book of the first version needs to be converted: where
// its address information goes (住所情報変換, 3113) and which send/receive
// item and year each of its old send/receive items becomes (送受項目情報変換,
// 3114). The import step hands the answers to the engine's conversion.
#include <windows.h>

#include <new>

#include "runtime/core/SprData.h"
#include "runtime/core/SprException.h"

class CFwWnd;

// The message a handler of either dialog ran into (0: none); cleared when
// either dialog opens, shown by the runner that opened it.
DWORD& OldBookConversionError();

// Runs a dialog's handler: out of memory or an engine exception is kept as
// the error above and ends the dialog with 3.
template <typename Dialog, typename Handler>
bool RunGuarded(Dialog& dialog, Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::bad_alloc&) {
        OldBookConversionError() = 0x0F80000A;
    } catch (const CSprException&) {
        OldBookConversionError() = 0x01010001;
    }
    dialog.EndDialog(3);
    return false;
}

// 3113. Result 1: code = 1 home, 2 office, 3 both, plus 3 when the place is
// told apart per record. Other results show the error when one was kept.
INT_PTR RunAddrInfoConvert(int& code, CFwWnd* parent = nullptr);

// 3114 over the engine's old send/receive items (ADL_GetVer1Mimai). 1 with
// list the changed old items (empty when none converts, or when the book has
// none: no dialog then); 2 otherwise, the error shown when one was kept.
INT_PTR RunSendRecvInfoConvert(bool append, CSprData& list, CFwWnd* parent = nullptr);
