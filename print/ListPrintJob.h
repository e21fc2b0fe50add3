#pragma once
// CListPrintJob: one print (or preview) of the address book as a table,
// filled from a list-print panel's settings. The panel stays the source of
// the column widths and the cell texts while the job runs.
#include <windows.h>

#include <cstdint>
#include <string>

#include "print/core/ListPrintLayout.h"
#include "print/core/ListPrintSettings.h"
#include "uilib/text/WideString.h"

class CPrinterInfoCache;

class CPrintProgress;

// What the job asks of the panel that built it. Row 0 is the item names,
// row n the n-th printed record; number set asks for the row number.
class IListPrintSource {
public:
    virtual ~IListPrintSource() = default;
    virtual int GetColumnWidth(int column, int& width) = 0;
    virtual int GetCellText(int row, int column, bool& number, std::wstring& text) = 0;
};

struct ListPrintRowStyle {
    int fill = 0;  // 0 none, 1-7 hatches, 17 solid
    COLORREF text = 0;
    COLORREF fillColor = 0;
    bool shadow = false;
    COLORREF shadowColor = 0;
};

struct ListPrintFontRecord {
    std::wstring face;
    int tenths = 100;  // size in 0.1 pt
    bool bold = false;
    bool italic = false;
};

class CListPrintJob {
public:
    enum Flags : unsigned { kShrinkToWidth = 1, kKeepHeaderUnwrapped = 2, kTitleEveryPage = 4 };

    HWND owner = nullptr;  // disabled while printing
    std::wstring bookName;
    std::wstring fileTitle;
    int printCount = 0;
    int copies = 1;
    int itemCount = 0;
    int borderStyle = 0;
    COLORREF borderColor = 0;
    ListPrintRowStyle title;
    ListPrintRowStyle rows[3];
    int pageNumberPos = 0;
    std::wstring pageTemplate = L"-?-";
    int headerPos = 0;
    std::wstring headerText;
    int footerPos = 0;
    std::wstring footerText;
    int titlePos = 0;
    std::wstring titleText;
    ListPrintFontRecord bodyFont;
    ListPrintFontRecord titleFont;
    int lineSpacing = 0;
    unsigned flags = 0;
    int partCount = -1;  // set by the layout

    IListPrintSource* source = nullptr;
    CPrinterInfoCache* printer = nullptr;
    // The 中止 window; a window of its own over owner when null.
    CPrintProgress* progress = nullptr;

    // 0 or a message code (0x01040A32 when the user stopped it).
    std::uint32_t Print();
    // One page part into a metafile of the paper: from start, with the
    // state after it and whether it holds the last record.
    std::uint32_t RenderPreviewPage(ListPrintState start, int page, int part, HENHMETAFILE* metafile,
                                    ListPrintState* next, bool* last);
};

// The panel's settings into a job (fills above 7 become tints).
// itemCount: the printed columns.
void FillListPrintJob(const CListPrintSettings& settings, int itemCount, const std::wstring& bookName,
                      const std::wstring& fileTitle, IListPrintSource* source, CListPrintJob& job);
