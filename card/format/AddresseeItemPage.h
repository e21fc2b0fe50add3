#pragma once
// CAddresseeItemPage: "項目の位置" of the addressee layout: where address
// line 2 starts, the indents of the departments and when the title stands
// on a line of its own.
#include "card/format/AddresseeLayoutPages.h"

class CAddresseeItemPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 9456;
    // 住所2の開始位置: おまかせ・やや上, おまかせ・やや下, the given indent.
    static constexpr int kAddress2[3] = {9497, 9495, 9487};
    static constexpr int kAddress2Indent = 9146;
    static constexpr int kDepartmentIndent = 9144, kDepartmentStep = 9143;
    // 役職名の位置: the name's line, the line before, before from a length on.
    static constexpr int kTitle[3] = {9136, 9141, 9138};
    static constexpr int kTitleThreshold = 9139;

    explicit CAddresseeItemPage(IAddresseeLayoutOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

protected:
    void OnCommand(int id, int code) override;

private:
    void EnableNumbers();
    IAddresseeLayoutOwner& m_owner;
    bool m_refreshing = false;
};
