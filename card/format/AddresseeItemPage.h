#pragma once
// CAddresseeItemPage: "項目の位置" of the addressee layout: where address
// line 2 starts, the indents of the departments and when the title stands
// on a line of its own.
#include "card/format/AddresseeLayoutPages.h"
#include "card/format/LayoutGroups.h"

class CAddresseeItemPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 9456;
    static constexpr unsigned kGroups =
        layoutgroup::kAddress2Group | layoutgroup::kDepartmentGroup | layoutgroup::kTitleGroup;

    explicit CAddresseeItemPage(ILayoutStepOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

protected:
    void OnCommand(int id, int code) override;

private:
    ILayoutStepOwner& m_owner;
    bool m_refreshing = false;
};
