#pragma once
// Pages of the addressee layout dialog: 基本設定 (wrapping, prefecture,
// joint-name alignment, long honorifics) and 勤務先宛の設定 (corporate
// abbreviations, joint names at a company, the honorifics used when no name
// is printed). Each writes a field as soon as its control changes. The
// 項目の位置 and レイアウト調整 pages have files of their own.
#include <string>
#include <vector>

#include "card/design/AddressLayoutProfiles.h"
#include "card/format/FormatPage.h"
#include "card/format/LayoutGroups.h"
#include "card/format/LayoutStepPage.h"

class IAddresseeLayoutOwner : public ILayoutStepOwner {
public:
    virtual AddresseeLayoutValues& WorkingLayout() = 0;
    // The kept layout, with the values "初期化" goes back to.
    virtual const CAddresseeLayoutProfile& LayoutProfile() const = 0;

protected:
    ~IAddresseeLayoutOwner() = default;
};

class CAddresseeBasicPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 9399;
    static constexpr int kAutoWrap = 9401, kPrefecture = 9459, kPrefectureOmission = 9462, kWrap1 = 9464, kWrap2 = 9468, kWrapDepartment = 9473,
                         kWrapChar = 9453, kLongHonorific = 9477;
    static constexpr const int (&kAlign)[4] = layoutgroup::kJointAlign;

    explicit CAddresseeBasicPage(IAddresseeLayoutOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

protected:
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    // "設定" opens the omission choice only while "指定する" is chosen.
    void EnableOmissionButton();
    IAddresseeLayoutOwner& m_owner;
};

class CAddresseeWorkPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 9395;
    static constexpr int kExpandCorporate = 9503, kJointNames = 9461;
    static constexpr int kHonorifics[3] = {9520, 9521, 9522};

    // honorificList: the address book's honorifics offered in the lists.
    CAddresseeWorkPage(IAddresseeLayoutOwner& owner, std::vector<std::wstring> honorificList)
        : CFormatPage(kTemplateId), m_owner(owner), m_list(std::move(honorificList)) {}
    void Refresh() override;

protected:
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    IAddresseeLayoutOwner& m_owner;
    std::vector<std::wstring> m_list;
    bool m_refreshing = false;
};
