#include "address/card/CardTmplRenmeiKinmu.h"

#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

namespace {
// The joint names' labels, names, honorifics and print toggles.
constexpr int kJointRows[] = {16785, 16786, 16787, 16788, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// The company lines' labels and print toggles (their fields follow the tab).
constexpr int kCompanyRows[] = {16790, 16791, 16792, 7041, 100, 101, 102};
}  // namespace

CCardTmplRenmeiKinmu::CCardTmplRenmeiKinmu()
{
    // The company fields start on the work tab's items and follow the tab
    // whenever it has company items.
    Binder().Add({{kRoleCompany, 46}, {kRoleDepartment1, 47}, {kRoleDepartment2, 178}, {kRoleTitle, 48}});
}

void CCardTmplRenmeiKinmu::SetTabButtons(int tab)
{
    ShowRows(ADL_GetAddrExistKaisya(tab) > 0);
    CCardTmplJusyo::SetTabButtons(tab);
}

void CCardTmplRenmeiKinmu::ShowRows(bool company)
{
    if (company == m_companyShown)
        return;
    m_companyShown = company;
    const auto show = [&](int id, bool shown) {
        HWND control = ::GetDlgItem(m_hWnd, id);
        ::ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
        ::EnableWindow(control, shown);
    };
    for (int id : kJointRows)
        show(id, !company);
    for (int id : kCompanyRows)
        show(id, company);
    for (int role : kCompanyRoles)
        show(Binder().ItemOf(role), company);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}
