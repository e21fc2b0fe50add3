#pragma once
// Records of the card-layout engine that callers read and write in place.
// Offsets in the comments are those of the 32-bit build (4-byte pointers);
// they are asserted there. The 64-bit build lays the same fields out
// naturally, so callers must use the field names, never raw offsets.
#include <cstddef>
#include <cstdint>

#ifdef _WIN32
typedef wchar_t PcxChar;  // UTF-16 on Windows
#else
typedef char16_t PcxChar;
#endif

extern "C" {

// A text on the C heap (malloc) with its length in characters; empty = length 0.
struct PcxWideBuffer {
    PcxChar* text;
    std::int32_t length;
};

struct PcxRect {
    std::int32_t left, top, right, bottom;
};

// One element of an inserted-item frame's element list. Fresh: {-1, -1, 0, null, null}.
struct PcxListElement {
    std::int32_t source;   // -1 address-book item, 0.. sender group
    std::int32_t item;
    std::int32_t format;
    PcxChar* joinText;     // malloc'ed, or null
    PcxChar* senderName;   // malloc'ed, or null
};

struct PcxElementList {
    std::int32_t elementCount;
    PcxListElement* elements;  // malloc'ed array of elementCount
    PcxChar* prefixText;
    PcxChar* suffixText;
};

// Paper background (document byte 268).
struct PcxDocBackground {
    std::int32_t kind;              // 0 none, 1 colour, 2 gradation, 3 sample picture, 4 picture file
    std::uint32_t color;
    std::int32_t gradType, gradAngle, gradCenterX, gradCenterY;
    std::int32_t extraStopCount;    // n - 2 for n gradation colours
    std::int32_t* stopPositions;    // malloc'ed, extraStopCount entries
    std::uint32_t* stopColors;      // malloc'ed, extraStopCount entries
    std::uint32_t endColor, startColor;
    PcxWideBuffer picturePath;      // kinds 3 and 4
    std::int32_t singlePicture;     // 0 tiled
    std::int32_t secondPictureFlag;
    std::int32_t sizeRule;          // 1 printable area, 0 whole paper
    std::int32_t pictureCount;
    std::int32_t reserved[4];
    std::int32_t patternSize;       // percent 10-400
};

// Ten print values filled by callers right before printing.
struct PcxCardPrintParams {
    std::int32_t values[10];
};

struct PcxDocumentData {
    std::int32_t reserved0;
    std::int32_t side;                 // 0 front (addressee), 1 back
    std::int32_t paperId;              // -1 = the user's own size
    PcxRect paperMargins;
    PcxRect paperRect;                 // right/bottom = width/height
    std::int32_t reserved44;
    std::int32_t labelCounts[2];       // shown as [1] " x " [0]
    std::int32_t labelMargins[4];      // L, T, R, B
    std::int32_t labelSize[2];         // also the custom size pair
    std::int32_t labelGaps[2];         // horizontal, vertical
    std::int32_t reserved88[2];
    std::int32_t documentDirection;    // 1 vertical, 2 horizontal, 3 card sideways
    std::int32_t postalBoxCount;       // 5 or 7
    std::int32_t senderMode;           // 1 with sender, 2 without, 4 envelope sender side
    PcxWideBuffer title;               // empty = never saved or loaded under a name
    PcxWideBuffer fileName;            // the bound file's path
    std::int32_t underlayPaper;
    std::int32_t hasPrintedContent;
    std::int32_t reserved132[6];
    std::int32_t engineOwn156[6];
    PcxCardPrintParams printParams;
    std::int32_t reserved220;
    std::int32_t areaCounts[11];       // areas ever created, per type 0-10
    PcxDocBackground documentBackground;
    std::int32_t zoomByPercent;        // 1 percent, 0 fit
    std::int32_t fitMode;              // 1 width, 3 length, 5 whole paper, 103
    std::int32_t zoomPercent;
    std::int32_t reserved368;
    std::int32_t viewKind;             // pane word 0: 1 editing, 2 print image
    std::int32_t gridShown;
    std::int32_t gridPattern;          // 2 cross, 3 dot
    std::int32_t gridSnap;
    std::int32_t gridInterval;
    std::int32_t gridColor;
    std::int32_t horizontalRuler;
    std::int32_t verticalRuler;
    std::int32_t paneWord8;
    std::int32_t horizontalScrollBar;
    std::int32_t verticalScrollBar;
    std::int32_t paneWord11;
    std::int32_t numeralWord;
    PcxWideBuffer companyHonorific;
    PcxWideBuffer departmentHonorific;
    PcxWideBuffer titleHonorific;
    std::int32_t senderPostalPlacement;  // 4 in the sender frame, else the separate frame
    std::int32_t reserved452;
    PcxChar senderLayoutName[16];
    std::int32_t frameLinesInEffect;   // pane word 12
    std::int32_t frameLinesShown;
    std::int32_t centreLineShown;
    std::int32_t gridOrigin;           // pane word 15
    std::int32_t kumimojiWord;
    std::int32_t jointNamesWithCompany;
    std::int32_t paperMark;
    std::int32_t labelWord;
    std::int32_t paperWord520;
    std::int32_t paperOrientation;     // non-zero: width and height exchanged
    std::int32_t pageShift;
    std::int32_t pageShiftSide;        // 0 left, 1 top, 2 right, 3 bottom
    PcxRect printRect;                 // paper less margins, kept by the engine
    std::int32_t reserved552[22];
};

struct PcxAreaRecord {
    std::int32_t areaType;             // 0-10
    std::int32_t areaNumber;
    std::int32_t frameId;              // -1 none
    PcxRect rect;                      // -1s: place by default
    std::int32_t boxCount;             // 5 or 7
    std::int32_t word32;
    PcxWideBuffer japaneseFontSpec;
    std::int32_t japaneseFontWords[3];
    std::int32_t fitRatio;
    std::int32_t charSize;
    std::uint32_t textColor;
    PcxWideBuffer westernFontSpec;
    std::int32_t westernFontWords[6];
    std::int32_t writingDirection;     // 1 vertical, 2 horizontal
    std::int32_t fitToFrame;
    std::int32_t alignment;
    std::int32_t lineSpacing;
    std::int32_t charSpacing;
    std::int32_t decorationOn;
    std::int32_t decorationLineStyle;
    std::int32_t decorationCorner;
    std::int32_t decorationThickness;
    std::uint32_t decorationLineColor;
    std::int32_t decorationShadowOn;
    std::uint32_t decorationShadowColor;
    std::int32_t decorationFillOn;
    std::uint32_t decorationFillColor;
    std::int32_t decorationOutlineOn;
    std::int32_t decorationWord160;
    std::int32_t balloonTailSide;
    std::int32_t balloonTailDirection;
    std::int32_t decorationShape;
    std::int32_t photoFrameCutout;
    PcxWideBuffer maskFile;
    PcxWideBuffer photoFrameFile;
    std::int32_t boundItem;            // -1 = text from the element list
    std::int32_t arrangement;
    std::int32_t remarkPosition;
    std::int32_t contactHeading;
    std::int32_t words212[2];
    std::int32_t jointAlign;
    std::int32_t words224[2];
    PcxWideBuffer frameText;
    std::uint32_t flags;
    std::int32_t engineOwn244[9];      // the engine's; copies do not carry them
    std::int32_t titlePosition;
    std::int32_t titleThreshold;
    std::int32_t companyFlag;
    PcxRect margins;
    std::int32_t prefectureFlags;
    std::int32_t expandCorporate;
    std::int32_t autoWrapAddress;
    std::int32_t postalPosition;
    std::int32_t wrapAddress1;
    std::int32_t wrapAddress2;
    std::int32_t wrapDepartment;
    std::int32_t word336;
    std::int32_t underlineStyle;
    std::int32_t textFill;
    std::int32_t verticalScale;
    std::int32_t horizontalScale;
    std::int32_t rotation;
    std::int32_t textShadowOn;
    std::uint32_t textShadowColor;
    std::uint32_t textDecorationColor;
    std::int32_t useRenmentai;
    PcxWideBuffer renmentaiFontSpec;
    std::int32_t itemOrder[4];
    std::int32_t itemLayout[4][5];
    std::int32_t nameGap;
    std::int32_t suffixGap;
    std::int32_t nameSizeMode;
    std::int32_t address2Start;
    std::int32_t address2Indent;
    std::int32_t departmentIndent;
    std::int32_t departmentStep;
    std::int32_t lineBreakPerLine;
    PcxElementList elementList;
    std::int32_t longHonorific;
    PcxChar jointSeparator;
    std::uint16_t engineOwn534;
    std::int32_t wrapChar;             // -1 none, 0-7
    std::int32_t visibility;           // 0 by type, 1 shown, other hidden
    std::int32_t contactAlign;
};

// An address-side element: (kind, index) and its text.
struct PcxElementRecord {
    std::int32_t kind;
    std::int32_t index;
    PcxWideBuffer text;
    std::int32_t layout[4];
};

struct IUnknown;

// The file object given to load and save calls.
struct PcxFileRequest {
    PcxWideBuffer path;
    PcxWideBuffer password;        // empty when none
    std::int32_t reserved16;
    std::int32_t imageKind;        // 1 BMP, 3 GIF, 4 JPEG, 5 PNG; 0 card files
    std::int32_t reserved24;
    std::int32_t openMode;         // -1 content only, 3 bound read-only, 4 bound
    PcxWideBuffer third;
    std::int32_t reserved40;
    IUnknown* documentInfo;        // document-information object or null
};

// The paper settings group of PCX_SetDocumentPaper, in the callers' order.
struct PcxPaperSettings {
    std::int32_t paperId;
    std::int32_t width, height;
    std::int32_t documentDirection;
    std::int32_t postalBoxCount;
    std::int32_t senderMode;
    std::int32_t labelWord;
    std::int32_t paperWord520;
    std::int32_t paperOrientation;
    std::int32_t pageShift;
    std::int32_t pageShiftSide;
    std::int32_t detail[12];       // document bytes 48-95
};

}  // extern "C"

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(PcxWideBuffer) == 8);
static_assert(sizeof(PcxListElement) == 20);
static_assert(sizeof(PcxElementList) == 16);
static_assert(sizeof(PcxDocBackground) == 88);
static_assert(offsetof(PcxDocBackground, extraStopCount) == 24);
static_assert(offsetof(PcxDocBackground, stopPositions) == 28);
static_assert(offsetof(PcxDocBackground, endColor) == 36);
static_assert(offsetof(PcxDocBackground, picturePath) == 44);
static_assert(offsetof(PcxDocBackground, singlePicture) == 52);
static_assert(offsetof(PcxDocBackground, sizeRule) == 60);
static_assert(offsetof(PcxDocBackground, pictureCount) == 64);
static_assert(offsetof(PcxDocBackground, patternSize) == 84);

static_assert(offsetof(PcxDocumentData, side) == 4);
static_assert(offsetof(PcxDocumentData, paperId) == 8);
static_assert(offsetof(PcxDocumentData, paperMargins) == 12);
static_assert(offsetof(PcxDocumentData, paperRect) == 28);
static_assert(offsetof(PcxDocumentData, labelCounts) == 48);
static_assert(offsetof(PcxDocumentData, labelSize) == 72);
static_assert(offsetof(PcxDocumentData, documentDirection) == 96);
static_assert(offsetof(PcxDocumentData, postalBoxCount) == 100);
static_assert(offsetof(PcxDocumentData, senderMode) == 104);
static_assert(offsetof(PcxDocumentData, title) == 108);
static_assert(offsetof(PcxDocumentData, engineOwn156) == 156);
static_assert(offsetof(PcxDocumentData, printParams) == 180);
static_assert(offsetof(PcxDocumentData, areaCounts) == 224);
static_assert(offsetof(PcxDocumentData, documentBackground) == 268);
static_assert(offsetof(PcxDocumentData, zoomByPercent) == 356);
static_assert(offsetof(PcxDocumentData, fitMode) == 360);
static_assert(offsetof(PcxDocumentData, zoomPercent) == 364);
static_assert(offsetof(PcxDocumentData, viewKind) == 372);
static_assert(offsetof(PcxDocumentData, gridShown) == 376);
static_assert(offsetof(PcxDocumentData, gridPattern) == 380);
static_assert(offsetof(PcxDocumentData, verticalRuler) == 400);
static_assert(offsetof(PcxDocumentData, horizontalScrollBar) == 408);
static_assert(offsetof(PcxDocumentData, verticalScrollBar) == 412);
static_assert(offsetof(PcxDocumentData, numeralWord) == 420);
static_assert(offsetof(PcxDocumentData, companyHonorific) == 424);
static_assert(offsetof(PcxDocumentData, departmentHonorific) == 432);
static_assert(offsetof(PcxDocumentData, titleHonorific) == 440);
static_assert(offsetof(PcxDocumentData, senderPostalPlacement) == 448);
static_assert(offsetof(PcxDocumentData, senderLayoutName) == 456);
static_assert(offsetof(PcxDocumentData, frameLinesInEffect) == 488);
static_assert(offsetof(PcxDocumentData, gridOrigin) == 500);
static_assert(offsetof(PcxDocumentData, kumimojiWord) == 504);
static_assert(offsetof(PcxDocumentData, jointNamesWithCompany) == 508);
static_assert(offsetof(PcxDocumentData, paperMark) == 512);
static_assert(offsetof(PcxDocumentData, labelWord) == 516);
static_assert(offsetof(PcxDocumentData, paperOrientation) == 524);
static_assert(offsetof(PcxDocumentData, pageShift) == 528);
static_assert(offsetof(PcxDocumentData, pageShiftSide) == 532);
static_assert(sizeof(PcxDocumentData) == 640);

static_assert(offsetof(PcxAreaRecord, frameId) == 8);
static_assert(offsetof(PcxAreaRecord, rect) == 12);
static_assert(offsetof(PcxAreaRecord, japaneseFontSpec) == 36);
static_assert(offsetof(PcxAreaRecord, fitRatio) == 56);
static_assert(offsetof(PcxAreaRecord, charSize) == 60);
static_assert(offsetof(PcxAreaRecord, textColor) == 64);
static_assert(offsetof(PcxAreaRecord, westernFontSpec) == 68);
static_assert(offsetof(PcxAreaRecord, writingDirection) == 100);
static_assert(offsetof(PcxAreaRecord, fitToFrame) == 104);
static_assert(offsetof(PcxAreaRecord, alignment) == 108);
static_assert(offsetof(PcxAreaRecord, lineSpacing) == 112);
static_assert(offsetof(PcxAreaRecord, charSpacing) == 116);
static_assert(offsetof(PcxAreaRecord, decorationOn) == 120);
static_assert(offsetof(PcxAreaRecord, decorationShape) == 172);
static_assert(offsetof(PcxAreaRecord, photoFrameCutout) == 176);
static_assert(offsetof(PcxAreaRecord, maskFile) == 180);
static_assert(offsetof(PcxAreaRecord, photoFrameFile) == 188);
static_assert(offsetof(PcxAreaRecord, boundItem) == 196);
static_assert(offsetof(PcxAreaRecord, arrangement) == 200);
static_assert(offsetof(PcxAreaRecord, contactHeading) == 208);
static_assert(offsetof(PcxAreaRecord, jointAlign) == 220);
static_assert(offsetof(PcxAreaRecord, frameText) == 232);
static_assert(offsetof(PcxAreaRecord, flags) == 240);
static_assert(offsetof(PcxAreaRecord, titlePosition) == 280);
static_assert(offsetof(PcxAreaRecord, companyFlag) == 288);
static_assert(offsetof(PcxAreaRecord, margins) == 292);
static_assert(offsetof(PcxAreaRecord, prefectureFlags) == 308);
static_assert(offsetof(PcxAreaRecord, postalPosition) == 320);
static_assert(offsetof(PcxAreaRecord, wrapDepartment) == 332);
static_assert(offsetof(PcxAreaRecord, underlineStyle) == 340);
static_assert(offsetof(PcxAreaRecord, textShadowColor) == 364);
static_assert(offsetof(PcxAreaRecord, textDecorationColor) == 368);
static_assert(offsetof(PcxAreaRecord, useRenmentai) == 372);
static_assert(offsetof(PcxAreaRecord, renmentaiFontSpec) == 376);
static_assert(offsetof(PcxAreaRecord, itemOrder) == 384);
static_assert(offsetof(PcxAreaRecord, itemLayout) == 400);
static_assert(offsetof(PcxAreaRecord, nameGap) == 480);
static_assert(offsetof(PcxAreaRecord, nameSizeMode) == 488);
static_assert(offsetof(PcxAreaRecord, departmentStep) == 504);
static_assert(offsetof(PcxAreaRecord, lineBreakPerLine) == 508);
static_assert(offsetof(PcxAreaRecord, elementList) == 512);
static_assert(offsetof(PcxAreaRecord, longHonorific) == 528);
static_assert(offsetof(PcxAreaRecord, jointSeparator) == 532);
static_assert(offsetof(PcxAreaRecord, wrapChar) == 536);
static_assert(offsetof(PcxAreaRecord, visibility) == 540);
static_assert(offsetof(PcxAreaRecord, contactAlign) == 544);
static_assert(sizeof(PcxAreaRecord) == 548);

static_assert(offsetof(PcxElementRecord, text) == 8);
static_assert(sizeof(PcxFileRequest) == 48);
static_assert(offsetof(PcxFileRequest, imageKind) == 20);
static_assert(offsetof(PcxFileRequest, openMode) == 28);
static_assert(offsetof(PcxFileRequest, documentInfo) == 44);
#endif
