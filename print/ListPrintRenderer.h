#pragma once
// CListPrintRenderer: draws the pages of a list-print job onto one device
// context (the printer's, or a preview metafile's) in 0.01 mm, scaled as
// the layout shrinks the table. The printer and the preview share it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/ListPrintJob.h"
#include "print/PrinterInfoCache.h"
#include "print/core/ListPrintTexts.h"

class CListPrintRenderer {
public:
    // origin: the printer's physical offset in device pixels (0 for a metafile).
    CListPrintRenderer(CListPrintJob& job, HDC dc, POINT origin);
    ~CListPrintRenderer();
    CListPrintRenderer(const CListPrintRenderer&) = delete;
    CListPrintRenderer& operator=(const CListPrintRenderer&) = delete;

    // Fonts, columns, bands and the item-name row; 0 or a message code.
    // margins: the page's, kept inside what the printer prints.
    std::uint32_t Prepare(std::int32_t paperWidth, std::int32_t paperHeight, const CPageMargins& margins);
    const CListPrintLayout& Layout() const { return layout_; }
    // Mapping for a new page (the DC may forget it between pages).
    void BeginPage();
    // The white paper of a preview page.
    void DrawPaper();
    ListPrintPageEnd RenderPage(int page, int part, ListPrintState start);

private:
    struct Row {
        int record = -1;
        std::vector<CListPrintCell> cells;
        int lines = 0;
    };
    std::uint32_t BuildRow(int row, Row& out);
    HFONT MakeFont(const ListPrintFontRecord& record, int height) const;
    void Measure(CListPrintCell& cell);
    int PairAdvance(const char16_t* pair, int h);
    void DrawLine(const CListPrintCell& cell, int line, int x, int y, const ListPrintRowStyle& style);
    // A text cut to the band's width, aligned 1 left, 2 centre, 3 right.
    void DrawAligned(const std::wstring& text, HFONT font, int height, int y, int align,
                     const ListPrintRowStyle& style);
    void DrawShadowed(HFONT font, int height, int x, int y, const wchar_t* text, int length, const int* dx,
                      const ListPrintRowStyle& style);
    void Fill(int left, int top, int right, int bottom, int pattern, COLORREF color);
    void DrawRowSlice(const Row& row, const std::vector<int>& columns, int page, int firstLine, int count,
                      int pageLine, const ListPrintRowStyle& style);

    CListPrintJob& job_;
    HDC dc_;
    POINT origin_;
    CListPrintLayout layout_;
    HFONT body_ = nullptr;
    HFONT title_ = nullptr;
    bool bodyFixedPitch_ = false;
    // The body font at a height of 1024 on a plain DC, for the widths.
    HDC unitDc_ = nullptr;
    HFONT unitFont_ = nullptr;
    HGDIOBJ unitPrevious_ = nullptr;
    std::vector<int> unitWidths_;
    ListPrintStamp stamp_;
    Row header_;
    Row current_;
};
