#pragma once
// The C interface of the card-layout engine (PCX_*, PCS_*).
//
// Conventions: calls return a flag (non-zero success), a count or index
// (negative on failure), a pointer (null on failure) or a code (0 success);
// the cause of a failure is PCX_GetLastError(doc). After a load the last
// error is the load result: below 20 success, 10-15 success with replaced
// fonts, 20 a failure that shows nothing. Lengths are 0.01 mm.
#include <cstdint>
#include <vector>

#include "layout/core/PcxRecords.h"

#if defined(_WIN32)
#define PCX_API __stdcall
#else
#define PCX_API
#endif

class CSprData;
class CSprString;
struct IUnknown;
struct IDispatch;

extern "C" {

typedef struct PcxDocumentHandle* PCXDOC;
typedef struct PcxSessionHandle* PCSSESSION;

typedef int (*PCX_DOCINIT)(PcxDocumentData*);
typedef int (*PCX_AREAINIT)(PcxAreaRecord*);
typedef int (*PCX_FONTFUNC)(const char* face, int add, int filter);

struct PcxPoint {
    std::int32_t x, y;
};
struct PcxSize {
    std::int32_t cx, cy;
};
struct PcxXYWH {
    std::int32_t x, y, w, h;
};

// The underlay record: its file name and flags (bit 0 visible, bit 1 the paper's own).
struct PcxSitaeRecord {
    PcxChar fileName[260];
    std::int32_t flags;
};

// Value of a character-format command: an integer, a double, or (command 1) a face.
union PcxFormatValue {
    std::int32_t i;
    double d;
    const PcxChar* face;
};

struct PcxCharFormatAttr;
struct PcxBitmapRecord;
struct PcxMetaData;

// Engine set-up, callbacks and fonts.
void PCX_API PCX_SetInitFunction(PCX_DOCINIT documentInit, PCX_AREAINIT areaInit);
void PCX_API PCX_SetFontFunction(PCX_FONTFUNC isFontAvailable);
int PCX_API PCX_IsExistFont(const PcxChar* face);
int PCX_API PCX_GetUseFontName(PCXDOC doc, const PcxChar* face, int western, CSprString* outFace);
int PCX_API PCX_IsLenmentai(const PcxChar* face);

// Documents and files.
PCXDOC PCX_API PCX_Open(void);
void PCX_API PCX_Close(PCXDOC doc);
int PCX_API PCX_Clear(PCXDOC doc);
int PCX_API PCX_IsEmpty(PCXDOC doc);
int PCX_API PCX_Load(PCXDOC doc, PcxFileRequest* request, PCSSESSION session);
int PCX_API PCX_ImportZRD(PCXDOC doc, PcxFileRequest* request);
int PCX_API PCX_Save(PCXDOC doc, PcxFileRequest* request, std::uint32_t flags);
int PCX_API PCX_SaveAs(PCXDOC doc, PcxFileRequest* request, std::uint32_t flags);
int PCX_API PCX_SaveCopyAs(PCXDOC doc, PcxFileRequest* request, std::uint32_t flags);
int PCX_API PCX_SaveToImage(PCXDOC doc, int format, int percent, const PcxChar* fileName, IUnknown* target);
int PCX_API PCX_ReplaceDocumentInformation(PCXDOC doc, const PcxChar* path, int mode);
const PcxChar* PCX_API PCX_GetFileName(PCXDOC doc);
int PCX_API PCX_GetNotifyFontInfo(PCXDOC doc, CSprData* outList);
int PCX_API PCX_SaveBackup(PCXDOC doc);
// The file the last automatic backup of the document went to; empty when none.
const PcxChar* PCX_API PCX_GetBackupFileName(PCXDOC doc);
void PCX_API PCX_GetAutoBackupInfo(PCXDOC doc, int* done, int* lapseSeconds);
int PCX_API PCX_CheckV6MergeFile(PCXDOC doc, const PcxChar* path, const PcxChar* password);
int PCX_API PCX_ConvertV6MergeFileToCSV(PCXDOC doc, const PcxChar* mergeFile, const PcxChar* addressBook,
                                        const PcxChar* csvOut);
PCSSESSION PCX_API PCS_Open(void);
int PCX_API PCS_SetData(PCSSESSION session, PCXDOC doc);
void PCX_API PCS_Close(PCSSESSION session);
int PCX_API CheckFaceSearchFileName(const PcxChar* sourceName, int* outFlag);

// Errors.
std::uint32_t PCX_API PCX_GetLastError(PCXDOC doc);
int PCX_API PCX_GetLastErrorEX(PCXDOC doc, CSprData* value);

// Document state, flags and modes.
int PCX_API PCX_GetEditFlag(PCXDOC doc);
void PCX_API PCX_SetEditFlag(PCXDOC doc, int on);
int PCX_API PCX_GetBackuped(PCXDOC doc);
void PCX_API PCX_SetBackuped(PCXDOC doc, int on);
int PCX_API PCX_GetLongValue(PCXDOC doc, int n);
void PCX_API PCX_SetLongValue(PCXDOC doc, int n, int value);
void PCX_API PCX_SetStateFlag(PCXDOC doc, int bits);
void PCX_API PCX_ClearStateFlag(PCXDOC doc, int bits);
void PCX_API PCX_SetAutoRedraw(PCXDOC doc, int on);
void PCX_API PCX_Redraw(PCXDOC doc);
void PCX_API PCX_SetAllLayoutFlag(PCXDOC doc, int on);
void PCX_API PCX_SetForceUpdate(PCXDOC doc);
void PCX_API PCX_ClearForceUpdate(PCXDOC doc);
void PCX_API PCX_SetFitIllustFrame(PCXDOC doc, int on);
void PCX_API PCX_SetFrameResizeType(PCXDOC doc, int type);
void PCX_API PCX_SetZoomMode(PCXDOC doc, int mode);

// Document record, paper, margins, view settings, underlay.
PcxDocumentData* PCX_API PCX_GetDocumentData(PCXDOC doc);
int PCX_API PCX_SetDocumentPaper(PCXDOC doc, const PcxPaperSettings* paper, const std::int32_t margins[4]);
int PCX_API PCX_GetMinMargin(PCXDOC doc, int* left, int* top, int* right, int* bottom);
int PCX_API PCX_SetDocumentMargin(PCXDOC doc, int left, int top, int right, int bottom);
int PCX_API PCX_SetDocumentPane(PCXDOC doc, const std::int32_t pane[16]);
int PCX_API PCX_SetDocumentZoom(PCXDOC doc, const std::int32_t zoom[3]);
int PCX_API PCX_SetDocumentBackground(PCXDOC doc, const PcxDocBackground* background);
// Whether the background picture a card carries can be drawn: 0, or the
// code of what is wrong with it (damaged, too large, missing).
std::uint32_t PCX_API PCX_CheckDocumentBackground(PCXDOC doc);
// How many frames of the card last loaded came without their decoration,
// because it was damaged or named a picture the file did not carry.
int PCX_API PCX_GetUndecoratedFrameCount(PCXDOC doc);
// How many object frames of the card hold an object that cannot be read
// whole (damaged, or its program missing): they show their cached picture
// or a placeholder.
int PCX_API PCX_GetUnreadableObjectCount(PCXDOC doc);
void PCX_API PCX_ResetMarginLineColor(PCXDOC doc);
int PCX_API PCX_GetSitae(PCXDOC doc, PcxSitaeRecord* out);
int PCX_API PCX_SetSitae(PCXDOC doc, const PcxChar* path);
int PCX_API PCX_IsOrgSitae(PCXDOC doc);
int PCX_API PCX_GetSitaeVisible(PCXDOC doc);
void PCX_API PCX_SetSitaeVisible(PCXDOC doc, int visible);
int PCX_API PCX_GetMaxSimeiSizeRate(PCXDOC doc, int side, int reserved);
int PCX_API PCX_GetElemSizeRate(PCXDOC doc, int elementKind, int side, int reserved);

// Areas (frames).
int PCX_API PCX_GetAreaCount(PCXDOC doc);
PcxAreaRecord* PCX_API PCX_GetAreaData(PCXDOC doc, int index);
int PCX_API PCX_CreateNewArea(PCXDOC doc, const std::int32_t pair[2]);
int PCX_API PCX_DeleteArea(PCXDOC doc, int index);
void PCX_API PCX_BackupData(PCXDOC doc, int index);
int PCX_API PCX_LayoutExecute(PCXDOC doc, int index);
int PCX_API PCX_IsVisibleAreaType(PCXDOC doc, int areaType);
int PCX_API PCX_GetNumber(PCXDOC doc, const std::int32_t pair[2], int areaIndex);
int PCX_API PCX_GetMaxCharSize(PCXDOC doc, int areaIndex);
int PCX_API PCX_GetMaxLineSpace(PCXDOC doc, int areaIndex, int charSize);
int PCX_API PCX_GetMaxCharSpace(PCXDOC doc, int areaIndex, int charSize);
void PCX_API PCX_SetInsertPosition(PCXDOC doc, int x, int y);
int PCX_API PCX_MoveFrame(PCXDOC doc, int index, int op);
int PCX_API PCX_FrameRetio(PCXDOC doc, int index, int percent, int mode);
int PCX_API PCX_GetFrameRectZuri(PCXDOC doc, int index, PcxRect* out);
int PCX_API PCX_GetBarcodeMoveRange(PCXDOC doc, PcxRect* out, int which);
void PCX_API PCX_SetSampleWhereabouts(PCXDOC doc, int index, int value);
int PCX_API PCX_IndexToFrameID(int kind, int number);
int PCX_API PCX_GetNumberFromZuri(PCXDOC doc, int kind, int number);

// Address-side elements.
int PCX_API PCX_ElementCount(PCXDOC doc, int areaIndex);
PcxElementRecord* PCX_API PCX_GetElementData(PCXDOC doc, int areaIndex, int number);
int PCX_API PCX_CreateNewElement(PCXDOC doc, int areaIndex, const std::int32_t pair[2]);

// Selection and frame clipboard.
int PCX_API PCX_IsSelected(PCXDOC doc, int index);
void PCX_API PCX_SelectArea(PCXDOC doc, int index, int select);
void PCX_API PCX_ReleaseSelect(PCXDOC doc);
int PCX_API PCX_GetFIDOfCurrentSelectFrame(PCXDOC doc);
int PCX_API PCX_GetEnableSelectEvent(PCXDOC doc);
int PCX_API PCX_Cut(PCXDOC doc, int index);
int PCX_API PCX_Copy(PCXDOC doc, int index);
int PCX_API PCX_Paste(PCXDOC doc);
int PCX_API PCX_Delete(PCXDOC doc, int index);
int PCX_API PCX_Delete2(PCXDOC doc, int index, int flag);

// Pictures of picture frames.
int PCX_API PCX_GetPictureSize(PCXDOC doc, int area, PcxSize* out);
int PCX_API PCX_GetPictureViewport(PCXDOC doc, int area, PcxPoint* origin, PcxSize* extent);
int PCX_API PCX_SetPictureViewport(PCXDOC doc, int area, int x, int y, int w, int h);
int PCX_API PCX_GetPicturePress(PCXDOC doc, int area, PcxXYWH* a, PcxXYWH* b);
int PCX_API PCX_SetPictureZoomXY(PCXDOC doc, int area, const PcxXYWH* xywh, int reserved);
void PCX_API PCX_DoChangePicture(PCXDOC doc, int area, int begin);
int PCX_API PCX_IsImageDataStoredFrame(PCXDOC doc, int area);
int PCX_API PCX_GetServerFilename(PCXDOC doc, int area, PcxChar* buffer /* 260 */);
int PCX_API PCX_SetServerFilename(PCXDOC doc, int area, const PcxChar* path);
int PCX_API PCX_UpdateFromServer(PCXDOC doc, int area);
void* PCX_API PCX_GetImageData(PCXDOC doc, int area);
const PcxBitmapRecord* PCX_API PCX_GetBmdData(PCXDOC doc, int area);
const PcxBitmapRecord* PCX_API PCX_GetMaskData(PCXDOC doc, int area);
const PcxMetaData* PCX_API PCX_GetMetaData(PCXDOC doc, int area);
int PCX_API PCX_GetRotatePicture(PCXDOC doc, int area);
int PCX_API PCX_GetMirrorPicture(PCXDOC doc, int area);
int PCX_API PCX_RotatePicture(PCXDOC doc, int area, int direction);
int PCX_API PCX_MirrorPicture(PCXDOC doc, int area, int axis);
int PCX_API PCX_ResetRotatePicture(PCXDOC doc, int area, int quarterTurns);
int PCX_API PCX_ResetMirrorPicture(PCXDOC doc, int area, int mirror);

// Frame backgrounds, letter paper, photo frames and picture extraction.
int PCX_API PCX_GetFrameBackground(PCXDOC doc, int area, CSprData* bag);
int PCX_API PCX_SetFrameBackground(PCXDOC doc, int area, CSprData* bag);
int PCX_API PCX_GetFrameVincen(PCXDOC doc, int area, CSprData* bag);
int PCX_API PCX_SetFrameVincen(PCXDOC doc, int area, CSprData* bag);
int PCX_API PCX_SetBGImageFileName(PCXDOC doc, int area, const PcxChar* name);
int PCX_API PCX_SetVincenImageFileName(PCXDOC doc, int area, const PcxChar* name);
void* PCX_API PCX_GetBGImageData(PCXDOC doc, int area);
void* PCX_API PCX_GetRSImageData(PCXDOC doc);
void* PCX_API PCX_GetVincenImageData(PCXDOC doc, int area);
void* PCX_API PCX_GetPFImageData(PCXDOC doc, int area);

// Text frames and character-format mode.
int PCX_API PCX_GetCharacterFormatMode(PCXDOC doc);
void PCX_API PCX_SetCharacterFormatMode(PCXDOC doc, int on);
int PCX_API PCX_GetCharacterFormatFrame(PCXDOC doc, int area);
void PCX_API PCX_SetCharacterFormatFrame(PCXDOC doc, int area, int on);
int PCX_API PCX_SetCharacterFormatCommand(PCXDOC doc, int command, PcxFormatValue value);
int PCX_API PCX_CancelCharacterFormatCommand(PCXDOC doc, int command);
int PCX_API PCX_GetCharacterFormatAttribute(PCXDOC doc, PcxCharFormatAttr* out);
int PCX_API PCX_InsertStringCharacterFormat(PCXDOC doc, const char* ansiText, int replace);
// The same with UTF-16 text: characters that code page 932 lacks (𠮷, 髙 as
// typed in Unicode) are kept.
int PCX_API PCX_InsertStringCharacterFormatW(PCXDOC doc, const char16_t* text, int replace);
void PCX_API PCX_SetNormalCharCode(PCXDOC doc, int area);
int PCX_API PCX_GetPlainText(PCXDOC doc, int area, PcxChar** outText);

// Embedded objects and controls.
IDispatch* PCX_API PCX_GetIDispatch(PCXDOC doc, int area);
IUnknown* PCX_API PCX_GetOleObjects(PCXDOC doc);
int PCX_API PCX_DoVerb(PCXDOC doc, int area, int verb);
int PCX_API PCX_SetIconLabel(PCXDOC doc, int area, const PcxChar* label);
// What a new object frame (type 8) is to hold, before its first layout makes
// the object: the words of the object description. 1, or 0 when refused.
int PCX_API PCX_SetObjectDescription(PCXDOC doc, int area, const std::uint16_t* words, int count);
int PCX_API PCX_CanFileLink(PCXDOC doc, const PcxChar* path);

// Undo storage.
void PCX_API PCX_GroupUndoStorage(PCXDOC doc, int open);
void PCX_API PCX_CancelUndoRecord(PCXDOC doc);
int PCX_API PCX_GetEnableUndoStorage(PCXDOC doc);
void PCX_API PCX_SetEnableUndoStorage(PCXDOC doc, int on);
void PCX_API PCX_UndoStoreData(PCXDOC doc, int kind, const void* data);
void PCX_API PCX_UndoStoreFlag(PCXDOC doc, int kind, int value, int reserved);
void PCX_API PCX_UndoClear(PCXDOC doc);
// The steps an undo and a redo could take now (either out may be null).
int PCX_API PCX_GetUndoSteps(PCXDOC doc, int* undo, int* redo);
int PCX_API PCX_Undo(PCXDOC doc);
int PCX_API PCX_Redo(PCXDOC doc);
int PCX_API PCX_OnUndoStart(PCXDOC doc);
int PCX_API PCX_UndoRestore(PCXDOC doc, std::int32_t values[2]);

// View binding, session and host answers.
int PCX_API PCX_AttachZuri(PCXDOC doc, IUnknown* viewControl);
int PCX_API PCX_EstablishSession(PCXDOC doc, IUnknown* commandStatus);
void PCX_API PCX_OnSize(PCXDOC doc);
void PCX_API PCX_ScrollUp(PCXDOC doc);
void PCX_API PCX_ScrollDown(PCXDOC doc);
void PCX_API PCX_ScrollRight(PCXDOC doc);
void PCX_API PCX_ScrollLeft(PCXDOC doc);
void PCX_API PCX_SetInquireInstructionResult(PCXDOC doc, int answer);

// Paper dictionary.
int PCX_API PCX_DicGetCount(void);
int PCX_API PCX_DicGetData(int key, const std::int32_t* items, int count, void* out);
int PCX_API PCX_DicSetData(int key, const std::int32_t* items, int count, const void* value);
int PCX_API PCX_DicGetDefaultData(int key, const std::int32_t* items, int count, void* out);
int PCX_API PCX_GetPaperBehavior(int key, int what);
// What PCX_GetPaperBehavior answers: the paper's class, whether its labels have a fixed layout.
inline constexpr int kPaperClassBehavior = 31, kFixedLayoutBehavior = 64;

// Printing.
void PCX_API PCX_SetPrintOption(PCXDOC doc, int outputMethod, int gradation);
int PCX_API PCX_Print(PCXDOC doc, const PcxCardPrintParams* params);
int PCX_API PCX_PrintBoth(void* job, int backFirst, PCXDOC front, PCXDOC back, const PcxCardPrintParams* frontParams,
                          const PcxCardPrintParams* backParams, const void* frontMode, const void* backMode);
int PCX_API PCX_GetPrintingObjectCount(PCXDOC doc);
void PCX_API PCX_PrintingObjectDelete(PCXDOC doc, int mode);

}  // extern "C"

namespace qn::pcx {
class DocumentEvents;
// The view layer hands the document its event target (null: none).
bool SetDocumentEvents(PCXDOC doc, DocumentEvents* events);
// The program's thumbnail painter for saved card files (null: none).
void SetThumbnailFunction(bool (*paint)(const void* document, std::vector<std::uint8_t>& png));
}  // namespace qn::pcx
