#pragma once
// CListPrintDecorPage: the tabbed panel's 飾り page: the table's border and,
// for the item-name row and the odd and even rows, the text colour, a
// shadow with its colour and the fill with its colour.
#include <windows.h>

#include "print/ListPrintTabPage.h"

class CListPrintDecorPage : public CListPrintTabPage {
public:
    static constexpr UINT kTemplateId = 4036;
    enum : int { kBorder = 13046, kBorderColor = 13193, kReset = 13286 };
    // Per row kind: item names, odd rows, even rows.
    static constexpr int kTextColor[3] = {13195, 13197, 13199};
    static constexpr int kShadow[3] = {13232, 13233, 13234};
    static constexpr int kShadowColor[3] = {13201, 13203, 13205};
    static constexpr int kFill[3] = {13048, 13049, 13050};
    static constexpr int kFillColor[3] = {13207, 13208, 13210};

    explicit CListPrintDecorPage(CListPrintTabPanel& panel);
    ~CListPrintDecorPage() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::uint32_t* ColorField(int id) override;

private:
    void Enable();
    void ResetFills();
    void SaveProfile() const;
};
