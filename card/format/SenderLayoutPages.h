#pragma once
// Pages of the sender layout dialog: 基本設定 (wrapping, joint names, sizes,
// how the names stand), 並び･位置 (the order of the four items, where the
// postal code, the remark, the title and the contact heading go) and 開始位置
// (where address line 2, the departments and the contact line start). Each
// writes a field as soon as its control changes.
#include "card/format/LayoutGroups.h"
#include "card/format/LayoutStepPage.h"

class CSenderBasicPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2143;
    static constexpr int kAutoWrap = 9401, kWrap1 = 9463, kWrap2 = 9464, kWrapDepartment = 9468, kWrapChar = 9453,
                         kNameSize = 9460, kArrangement = 9502, kSeparator = 9473, kExpandCorporate = 9458;
    // The arrangement list's entries in their order, as stored.
    static constexpr std::int32_t kArrangements[5] = {0, 1, 4, 2, 3};
    static constexpr wchar_t kSeparatorChar = 0x30FB;  // ・

    explicit CSenderBasicPage(ILayoutStepOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

protected:
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    ILayoutStepOwner& m_owner;
};

class CSenderOrderPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2144;
    static constexpr int kOrder = 9277, kUp = 9398, kDown = 9345;
    static constexpr int kPostalOnAddressLine = 9195, kPostalBefore = 9197;
    static constexpr int kRemarkOnNameLine = 9187, kRemarkNextLine = 9188;
    static constexpr int kContactHeading = 9235;
    static constexpr std::int32_t kHeadings[3] = {1, 3, -1};

    explicit CSenderOrderPage(ILayoutStepOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

protected:
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    void ShowOrder(int selected);
    void Move(int by);
    ILayoutStepOwner& m_owner;
    bool m_refreshing = false;
};

class CSenderStartPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2145;
    static constexpr int kContactAlign = 9452, kHeadingShown = 9602, kHeadingAlign = 9453;
    // The lists' entries (左揃え, 中央揃え, 右揃え) as stored.
    static constexpr std::int32_t kAligns[3] = {0, 2, 1};
    static constexpr std::int32_t kNoHeading = 7;

    explicit CSenderStartPage(ILayoutStepOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

protected:
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    ILayoutStepOwner& m_owner;
    bool m_refreshing = false;
};
