/*
 * Binds four company roles to their item numbers, starting on the work tab.
 */
#include "address/card/CardTmplKinmu.h"

#include "services/records/RecordItems.h"

namespace {
}

CCardTmplKinmu::CCardTmplKinmu()
    : CCardTmplJusyoBase({{kRoleCompany, 46}, {kRoleDepartment1, 47}, {kRoleDepartment2, 178}, {kRoleTitle, 48}},
                         kTabWork)
{
}
