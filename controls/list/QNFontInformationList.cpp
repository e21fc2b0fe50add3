/*
 * Passes LBN_SELCHANGE to the base's SelectionChanged and leaves other codes unhandled.
 */
#include "controls/list/QNFontInformationList.h"

FW_IMPLEMENT_DYNAMIC(CQNFontInformationList, CQNFontInformationBase)

bool CQNFontInformationList::OnCommandCode(UINT code) {
    if (code != LBN_SELCHANGE)
        return false;
    SelectionChanged();
    return true;
}
