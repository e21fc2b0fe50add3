#pragma once
// The print dialog's remembered choices (profile 51); the whole paper's
// print position (profile 45) is the card's (card/PaperPositionProfile.h).
#include <cstdint>
#include <string>

#include "services/settings/DialogProfile.h"
#include "card/PaperPositionProfile.h"

class CPrintDlgProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 51;
    static constexpr std::int32_t kMourningBit = 0x10000000;
    CPrintDlgProfile();
    std::int32_t sendRecord = 0;
    std::int32_t sendKindCode = 1;  // kind number, with kMourningBit for its mourning entry
    std::int32_t sendYear = 0;
    std::int32_t confirmEach = 1;
    std::int32_t skipPrinted = 0;
    std::int32_t skipMourning = 0;
    std::int32_t receiveYear = 0;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// How cards go to the printer (profile 112): the output method (0 GDI,
// 1 PostScript code, 2 a form suited to PDF) and the gradations' (0 vector,
// 1 image).
class COutputSettingsProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 112;
    COutputSettingsProfile();
    std::int32_t outputMethod = 0;
    std::int32_t gradationOutput = 0;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The paper selection dialog: the reposition check box and the usage filter's text.
class CPaperSelectProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 78;
    CPaperSelectProfile();
    std::int16_t reposition = 0;
    std::wstring usage;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The paper underlay dialog: its place and size, and the tab shown last
// (0 the photo boxes, 1 a folder).
class CPaperUnderlayProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 93;
    CPaperUnderlayProfile();
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::int32_t tab = 1;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The paper size dialog: the reposition check box.
class CPaperSizeProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 65;
    CPaperSizeProfile();
    std::int16_t reposition = 0;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The print panel: whether the card of the record and its document shows
// under the panel while each addressee has a document of their own.
class CListPrintToolProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 101;
    CListPrintToolProfile();
    std::int16_t cardArea = 1;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The tabbed list-print panel's width page (profile 127): the body font,
// its size and unit, shrinking, line spacing and the list last used.
class CListPrintWidthProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 127;
    CListPrintWidthProfile();
    std::int16_t shrinkToWidth = 0;
    std::int32_t sizeUnit = 2;
    std::int16_t style = 0;  // bit 0 bold, bit 1 italic
    std::int32_t fontTenths = 100;
    std::wstring fontName = L"ＭＳ ゴシック";
    std::int32_t keepHeaderUnwrapped = 1;
    std::int32_t lineSpacing = 20;
    std::wstring registrationName;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The decoration page (profile 128): the border and, per row kind (item
// names, odd, even), text colour, shadow, shadow colour, fill and its colour.
class CListPrintDecorProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 128;
    CListPrintDecorProfile();
    std::int32_t values[17] = {1, 0, 0, 0, 0, 0, 0, 0, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 17, 0, 17, 0xE0E0E0, 0xFFFFFF, 0xFEF8F5};
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The title page (profile 129): the title with its font and decoration,
// the page number, header and footer.
class CListPrintTitleProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 129;
    CListPrintTitleProfile();
    // Values 1 and 3 to 14 in their order (value 2 is the font).
    std::int32_t titleAlign = 0;
    std::wstring fontName = L"ＭＳ ゴシック";
    std::int32_t fontTenths = 100, sizeUnit = 2, style = 0, color = 0, shadowColor = 0xAAAAAA, shadow = 0, fill = 0,
                 fillColor = 0xFFFFFF, firstPageOnly = 0, pageNumberPos = 0, headerPos = 0, footerPos = 0;
    std::wstring headerText, footerText, titleText;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The simple list-print panel (profile 126): its font, size and its
// unit, shrinking to the paper, stripes and the list last shown.
class CListPrintPanelProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 126;
    CListPrintPanelProfile();
    std::int16_t shrinkToWidth = 1;
    std::int32_t sizeUnit = 2;
    std::int16_t style = 0;
    std::int32_t fontTenths = 100;
    std::wstring fontName = L"ＭＳ ゴシック";
    std::int32_t keepHeaderUnwrapped = 1;
    std::int32_t lineSpacing = 20;
    std::wstring registrationName;
    std::int16_t stripes = 1;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};
