#pragma once
// CListPrintTitlePage: the tabbed panel's タイトル･ページ page: the title's
// text, place, font, colours, shadow and fill, the page number's place and
// the header and footer.
#include <windows.h>

#include <cstdint>

#include "print/ListPrintTabPage.h"

class CListPrintTitlePage : public CListPrintTabPage {
public:
    static constexpr UINT kTemplateId = 4035;
    enum : int {
        kAlign = 13196, kText = 13198, kTextDialog = 13210, kFont = 13200, kBold = 13202, kItalic = 13204,
        kSize = 13206, kColor = 13216, kShadow = 13217, kShadowColor = 13218, kFill = 13219, kFillColor = 13220,
        kFirstPageOnly = 13221, kPageNumber = 13044, kHeaderPos = 13051, kHeaderText = 13052, kHeaderDialog = 13222,
        kFooterPos = 13054, kFooterText = 13055, kFooterDialog = 13223,
    };

    explicit CListPrintTitlePage(CListPrintTabPanel& panel);
    ~CListPrintTitlePage() override;

    void Deactivated() override { TakePendingValues(); }
    void TakePendingValues() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::uint32_t* ColorField(int id) override;

private:
    void Enable();
    void RunTextDialog(int edit, bool header, bool footer);
    void SaveProfile() const;

    std::int32_t m_sizeUnit = 2;
};
