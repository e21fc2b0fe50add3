#pragma once
// CListPrintTabPanel: the tabbed list-print panel (template 1271) over the
// list-print preview: the shared upper half and, under a tab control, the
// pages that choose the printed items and their named lists, their widths
// and the body font, the border,
// colours and fills, and the title, page number, header and footer.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "print/ListPrintPanelBase.h"

class CListPrintTabPage;

class CListPrintTabPanel : public CListPrintPanelBase {
public:
    static constexpr UINT kTemplateId = 1271;
    static constexpr int kTabs = 31744;
    enum Page { kItemsPage = 0, kWidthPage = 1, kDecorPage = 2, kTitlePage = 3 };

    CListPrintTabPanel();
    ~CListPrintTabPanel() override;

    // What the pages edit.
    CListPrintSettings& Record() { return m_settings; }
    CListPrintItemArray& PrintedItems() { return m_printed; }
    CListPrintItemArray& NotPrintedItems() { return m_notPrinted; }
    const std::vector<std::int16_t>& Columns() const { return m_columns; }
    std::u16string& RegistrationName() { return m_registrationName; }
    bool itemsModified = false;

    // A new body size: fitChars counted again, the message shown, the
    // width list laid out again and the preview told.
    void SizeChanged();
    // The same without the message and the refresh.
    void RecountFitChars();

    int CurrentPage() const { return m_current; }
    CListPrintTabPage* PageAt(int index) const;
    void ShowPage(int index);

protected:
    bool Initialise() override;
    void TakePendingValues() override;
    void PrinterFacesChanged() override;
    void FitCharsChanged() override;
    void KeepAfterPrint() override;
    bool Tabbed() const override { return true; }
    void AnnounceNewPrinter() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void PlacePages();
    void SaveWidthProfile(bool afterPrint) const;

    std::vector<std::unique_ptr<CListPrintTabPage>> m_pages;
    int m_current = -1;
    std::int32_t m_sizeUnit = 2;
};
