#pragma once
// Editing the selected frames of a card: clipboard, delete, stacking order,
// alignment and size matching. Each operation is one undo step of the
// document and answers a message code (0 success) for the caller to show.
#include <cstdint>
#include <string>

#include "layout/Pcx.h"

inline constexpr std::uint32_t kNothingToCut = 0x0F8010D6;
inline constexpr std::uint32_t kNothingToCopy = 0x0F8010D5;
inline constexpr std::uint32_t kNoFrameToArrange = 0x010113BD;
inline constexpr std::uint32_t kNotAllowed = 0x01010001;

// Frames of embedded controls, told apart by the ProgID they carry.
inline constexpr wchar_t kStampProgId[] = L"QN.DuvadCtrl.1";
inline constexpr wchar_t kCustomerBarcodeProgId[] = L"QN.ZipBarcodeCtrl.1";
bool IsStampArea(const PcxAreaRecord& record);
bool IsCustomerBarcodeArea(const PcxAreaRecord& record);
// A new control frame (type 8) with the descriptor at rect, laid out; its
// changes are not undone step by step, so the undo list is cleared. 0 and
// the frame's index, or the error code (no frame is left behind).
std::uint32_t InsertControlFrame(PCXDOC document, const std::wstring& descriptor, const PcxRect& rect, int& index);

// Operations 0, 2 (copy), 3 (cut) need the type's cut-and-copy capability,
// 1 and 4 the general one.
bool CanCutOrCopyArea(const PcxAreaRecord& record, int operation);

std::uint32_t CutSelectedFrames(PCXDOC document);
std::uint32_t CopySelectedFrames(PCXDOC document);
std::uint32_t PasteFrames(PCXDOC document);
// Addressee frames are hidden, not deleted; a sender frame is hidden.
std::uint32_t DeleteSelectedFrames(PCXDOC document);

// 0 top, 1 bottom, 2 one up, 3 one down, 4 above and 5 below the background.
std::uint32_t ChangeFrameZOrder(PCXDOC document, int operation);

// Basis: 0 the printable area, 1 the paper, 2 the frame last selected.
enum AlignBasis { kBasisPrintable = 0, kBasisPaper = 1, kBasisLastFrame = 2 };
PcxRect GetAlignmentReference(PCXDOC document, const PcxDocumentData& data, int basis);
// Edge: 1 vertical centre, 2 horizontal centre, 3 top, 4 bottom, 5 left, 6 right.
std::uint32_t AlignSelectedFrames(PCXDOC document, int edge, int basis);
// Kind: 0 width and height, 1 height, 2 width.
std::uint32_t MatchSelectedFrameSizes(PCXDOC document, int kind, int basis);

// "等倍に戻す" (the picture's natural size) or "等比に戻す" (its proportions)
// for the selected picture or object frame; other frames are left alone
// and no undo step is made.
std::uint32_t RestoreFrameSize(PCXDOC document, bool proportionsOnly);

// The frames follow a paper resized from old to new (engine units): every
// edge scales, except that stamps and customer barcodes keep their size
// and only move. The caller lays the areas out.
void ScaleFramesToPaper(PCXDOC document, int newWidth, int newHeight, int oldWidth, int oldHeight);

// Whether the visible frames lie within the paper less its margins, after
// the whole-paper print correction (shift, engine units): 1 yes, 0 no, -1
// when an area cannot be read (the engine's error is shown).
int FramesFitPaper(PCXDOC document, int shiftX, int shiftY);
// False only when a customer barcode lies outside the range where the post
// office reads it, or within its forbidden band.
bool IsBarcodeInReadableArea(PCXDOC document);

// Selects every area, in index order.
void SelectAllFrames(PCXDOC document);
