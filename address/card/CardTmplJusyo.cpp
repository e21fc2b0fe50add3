#include "address/card/CardTmplJusyo.h"

#include "address/card/core/RecordItems.h"
#include "addressbook/Adl.h"

CCardTmplJusyo::CCardTmplJusyo()
    : CCardTmplJusyoBase({{kRolePostalCode, 33}, {kRoleAddress1, 34}, {kRoleAddress2, 35}}, kTabHome)
{
}

void CCardTmplJusyo::SetTabButtons(int tab)
{
    CSprString name;
    if (ADL_GetAddrTab2Name(tab, name) == 0) {
        const std::u16string text = name.Str();
        ::SetDlgItemTextW(m_hWnd, kTabNameId, std::wstring(text.begin(), text.end()).c_str());
    }
}
