#pragma once
// The C interface of the address-book engine (ADL_*).
//
// Conventions: 32-bit results, 0 success and -1 failure unless a function
// says otherwise (queries answer counts, ids or flags); after a failure
// ADL_GetLastError() gives the code. Lists travel as CSprData keyed from 1,
// texts as UTF-16. Data set 2 is the address records, named by item id;
// table 1 of the item definitions is by column position, table 2 by item id.
// Record ids name records of the open book; 0 is the null record (the blank
// line after the last record), whose first write creates a record.
#include <cstdint>

#include "runtime/core/SprData.h"
#include "runtime/core/SprString.h"

#if defined(_WIN32)
#define ADL_API __stdcall
typedef wchar_t AdlChar;  // UTF-16 on Windows
#else
#define ADL_API
typedef char16_t AdlChar;
#endif

namespace qn::spr {
class ISprDispatchData;
}
struct tagRECT;
struct HWND__;

struct ADLT_DATE {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
};

// One send/receive cell; marks 0 none, 1 sent/received (○), 2 mourning (喪);
// -1 on writes keeps the stored mark.
struct ADLT_MIMAI_DATA {
    std::int32_t year;
    std::int32_t send;
    std::int32_t receive;
};

struct ADLT_ADDRESS_DATA {
    CSprString line1;
    CSprString line2;
    CSprString name;
    CSprString company;
    CSprString postal;
    std::int32_t position;
};

// What the engine sets on the main frame's command status.
struct IAdlCommandStatus {
    virtual void SetCondition(std::uint32_t id, bool set) = 0;

protected:
    ~IAdlCommandStatus() = default;
};

extern "C" {

typedef int(ADL_API* ADL_STATUSFUNC)(int kind, int value, const AdlChar* text);
typedef void(ADL_API* ADL_INDEXFUNC)(int state);
typedef int(ADL_API* ADL_ADDRESSFUNC)(ADLT_ADDRESS_DATA* data, void* context);

// Lifetime, environment and options.
int ADL_API ADL_AppInit(void);
int ADL_API ADL_AppGetFocus(void);
int ADL_API ADL_AppLostFocus(void);
int ADL_API ADL_AppTerm(void);
int ADL_API ADL_SetBookObj(qn::spr::ISprDispatchData* grid);
int ADL_API ADL_SetCW2CmdStatus(IAdlCommandStatus* status);
int ADL_API ADL_SetCP2CmdStatus(IAdlCommandStatus* status);
int ADL_API ADL_SetW2StatusBar(ADL_STATUSFUNC fn);
int ADL_API ADL_SetW2IndexBar(ADL_INDEXFUNC fn);
int ADL_API ADL_SetListFile(int set, int list, const AdlChar* path);
int ADL_API ADL_SetRegistryOption(int option, const CSprData& value);
int ADL_API ADL_GetInfoStr(int n, CSprData& out);
std::uint32_t ADL_API ADL_GetLastError(void);
int ADL_API ADL_Debug(int n);
int ADL_API ADL_IsExistCommonAddressBookLibrary(void);
int ADL_API ADL_CallCommonAddressBookMaintenance(void);

// Book files, file state and backups.
int ADL_API ADL_InitJyusyo(void);
int ADL_API ADL_TermJyusyo(void);
int ADL_API ADL_ChkJyusyoState(void);
int ADL_API ADL_ReadJyusyo(const AdlChar* path, const AdlChar* password, int readOnly, int mode, int previous);
int ADL_API ADL_AddJyusyo(const AdlChar* path, const AdlChar* password);
int ADL_API ADL_ReadJyusyoJAX(const AdlChar* path, const AdlChar* password, int readOnly, int mode);
int ADL_API ADL_AddJyusyoJAX(const AdlChar* path, const AdlChar* password);
int ADL_API ADL_ReadJyusyoBackUp(const AdlChar* path, const AdlChar* password);
int ADL_API ADL_WriteJyusyo(const AdlChar* path, const AdlChar* password, int compulsory, const AdlChar* title,
                            const AdlChar* keyword);
int ADL_API ADL_OverWriteJyusyo(const AdlChar* path, int compulsory, const AdlChar* title, const AdlChar* keyword);
int ADL_API ADL_WriteJyusyoJAX(const AdlChar* path, const AdlChar* password, int compulsory, const AdlChar* title,
                               const AdlChar* keyword);
int ADL_API ADL_OverWriteJyusyoJAX(const AdlChar* path, int compulsory, const AdlChar* title,
                                   const AdlChar* keyword);
int ADL_API ADL_WriteJyusyoBackUp(void);
// Where the open book's backup is written (beside a named book, else in the
// backup folder); ADL_ReadJyusyoBackUp takes this path back.
int ADL_API ADL_GetBackUpFileName(CSprString& out);
int ADL_API ADL_GetBackedUp(void);
int ADL_API ADL_GetCanAutoBackUp(void);
int ADL_API ADL_GetLapseOfTimeAfterOperation(void);
int ADL_API ADL_GetFileFullName(CSprString& out);
int ADL_API ADL_GetFileTitle(CSprString& out);
int ADL_API ADL_GetFileKeyword(CSprString& out);
int ADL_API ADL_GetFileHasPassword(void);
int ADL_API ADL_GetFileEditable(void);
int ADL_API ADL_GetFileIsCompulsory(void);
int ADL_API ADL_GetFileReferenceSave(void);
int ADL_API ADL_GetFileReadOnly(void);
int ADL_API ADL_GetFileConvertType(CSprString& out);
int ADL_API ADL_IsJAXFileNow(void);

// Item definitions, columns, widths and zoom.
int ADL_API ADL_GetMandataRow(int table, int attr, CSprData& out);
int ADL_API ADL_GetMandataOne(int table, int key, int attr, CSprData& out);
int ADL_API ADL_GetMandataCol(int table, int key, CSprData& out);
int ADL_API ADL_GetMandataAll(int table, CSprData& out);
int ADL_API ADL_SetMandataOne(int table, int key, int attr, const CSprData& value);
int ADL_API ADL_SetMandataRow(int table, int attr, const CSprData& values);
int ADL_API ADL_EditMandataCol(const CSprData& removedIds, const CSprData& columnIds);
int ADL_API ADL_GetDefaultMandataRow(int a, int mode, int attr, CSprData& out);
int ADL_API ADL_ChgArrayOnlyManid(int table, int outMode, int testAttr, const CSprData& values, const CSprData& in,
                                  CSprData& out);
int ADL_API ADL_ChgArrayNotOnlyManid(int table, int outMode, int testAttr, const CSprData& values,
                                     const CSprData& in, CSprData& out);
int ADL_API ADL_ChgItem2Cno(int item);
int ADL_API ADL_ChgCno2Item(int cno);
int ADL_API ADL_GetUserItemName(int set, int item, CSprString& out);
int ADL_API ADL_SetUserItemName(int set, int item, const AdlChar* name);
int ADL_API ADL_GetFixLeft(int set);
int ADL_API ADL_SetFixLeft(int set, int item);
int ADL_API ADL_SetAutoColWidth(int set, int item);
int ADL_API ADL_SetAutoColWidthAll(void);
int ADL_API ADL_ResetColWidth(int set, int item);
int ADL_API ADL_ResetColWidthAll(void);
int ADL_API ADL_GetViewZoom(void);
int ADL_API ADL_SetViewZoom(int percent);

// Records, counts, positions and items.
int ADL_API ADL_GetRecordCount(int set, int b, int c);
int ADL_API ADL_GetRidNow(int x = 1);
int ADL_API ADL_GetRidTop(int set, int b, int c);
int ADL_API ADL_GetRidNext(int rid, int set, int b, int c);
int ADL_API ADL_ChkNullRecord(int rid);
int ADL_API ADL_ChkNullRecordNow(void);
// ADL_ChkNullRecordNow's answers: the cursor on the blank line after the last record, on a record.
inline constexpr int kOnNewLine = 0, kOnRecord = -4;
int ADL_API ADL_ChgRid2Rdno(int rid, int set, int b, int c);
int ADL_API ADL_ChgRdno2Rid(int position, int set, int b, int c);
int ADL_API ADL_ChgSelno2Rid(int n);
int ADL_API ADL_GetRecord(int rid, int form, CSprData& out);
int ADL_API ADL_GetRecordItem(int rid, int set, int item, CSprData& out, int form = 1);
int ADL_API ADL_GetRecordItemNow(CSprData& cell);
int ADL_API ADL_ChgRecordItem(int rid, int set, int item, const CSprData& value, int flag = 1);
int ADL_API ADL_ChgRecord(int rid, int set, const CSprData& values, int flag = 1);
int ADL_API ADL_NewRecord(int a = 1, int b = -1);
int ADL_API ADL_DelRecord(int rid);
int ADL_API ADL_GetItemDataCount(int set, int item, CSprData& value, int scope = -3);

// Address tabs and addressees.
int ADL_API ADL_GetAddrTabArray(CSprData& ids);
int ADL_API ADL_GetAddrTab2Name(int tab, CSprString& out);
int ADL_API ADL_SetAddrTab2Name(int tab, const AdlChar* name);
int ADL_API ADL_ChkExistAddrTab(int tab);
int ADL_API ADL_AddAddrTab(int tab, const AdlChar* name, int withCompany);
int ADL_API ADL_DelAddrTab(int tab);
int ADL_API ADL_AddAddrKaisya(int tab);
int ADL_API ADL_DelAddrKaisya(int tab);
// What a deletion would clear, asked before the program confirms it: what 1 a
// group (position), 2 an address tab, 3 a tab's company items, 4 a
// send/receive kind (slot). out = {1: records, 2: values}; 0 or -1.
int ADL_API ADL_GetDeleteDataCount(int what, int key, CSprData& out);
int ADL_API ADL_GetAddrExistKaisya(int tab);
int ADL_API ADL_GetAddrTab2Item(int tab, int role);
int ADL_API ADL_GetAddrItem2Tab(int item);
int ADL_API ADL_GetAtesakiTab(int rid);
int ADL_API ADL_SetAtesakiTab(int rid, int tab);
int ADL_API ADL_GetAddrRecord(int rid, int tab, CSprData& out);

// Choice lists, marks and document marks.
int ADL_API ADL_GetListArray(int set, int key, CSprData& out);
int ADL_API ADL_SetListArray(int set, int n, const CSprData& list);
int ADL_API ADL_SetListOneAuto(int set, int item, const CSprString& text);
int ADL_API ADL_GetMarkArray(int set, int key, CSprData& marks);
int ADL_API ADL_GetMarkVal(int set, int item, int position, CSprData& out);
int ADL_API ADL_SetDocMarkCount(int set, int item, int count);
int ADL_API ADL_GetDocMarkCount(int set, int item);
int ADL_API ADL_GetCountSlideDataMark(int item, int fromPosition, int markCount);
int ADL_API ADL_SlideDataMark(int item, int position, int markCount, int delta, int emptyPosition);

// Send/receive kinds, cells, comments and display slots.
int ADL_API ADL_GetMimaiInfoAll(CSprData& all);
int ADL_API ADL_GetMimaiInfoOne(int slot, CSprData& info);
int ADL_API ADL_SetMimaiInfoOne(int slot, const CSprData& info);
int ADL_API ADL_ResetMimaiOrder(void);
int ADL_API ADL_GetMimaiInfoFromCid(int set, int item, CSprData& info);
int ADL_API ADL_GetMimaiDataOne(int rid, int kind, int year, ADLT_MIMAI_DATA* cell);
int ADL_API ADL_SetMimaiDataOne(int rid, int kind, const ADLT_MIMAI_DATA* cell);
int ADL_API ADL_GetMimaiComment(int rid, int kind, int year, CSprString& text);
int ADL_API ADL_SetMimaiComment(int rid, int kind, int year, const CSprString& text);
int ADL_API ADL_GetMimaiDispInfoAll(CSprData& all);
int ADL_API ADL_GetMimaiDispInfoOne(int n, CSprData& item);
int ADL_API ADL_SetMimaiDispInfoOne(int n, const CSprData& item);
int ADL_API ADL_SetDataMimai(int item, int range, int from, int to, int value, int side, int year);
int ADL_API ADL_SetDataMimaiComment(int kind, int range, int from, int to, const CSprString& text, int year);
int ADL_API ADL_SetDataMimaiSendByDocPrt(int item, int year, int value, int target);

// Groups (named by their 1-based position).
int ADL_API ADL_GetGroupInfoAll(CSprData& all);
int ADL_API ADL_GetGroupInfoCount(void);
int ADL_API ADL_EditGroupInfo(const CSprData& deleted, const CSprData& groups);
int ADL_API ADL_SetGroupInfo(int position, const CSprData& values);
int ADL_API ADL_GetGroupRecordAll(int rid, CSprData& list);
int ADL_API ADL_AddGroupRecordOne(int rid, int position);
int ADL_API ADL_DelGroupRecordOne(int rid, int position);
int ADL_API ADL_SetGroupData(int method, const CSprData& groups, int range, int from, int to);

// Selection and the record and cell clipboards.
int ADL_API ADL_CntSelRecord(void);
int ADL_API ADL_ChkSelRecord(int rid);
int ADL_API ADL_SelOneRecord(void);
int ADL_API ADL_SelRecord(int rid, int mode = 0);
int ADL_API ADL_SelAllRecord(void);
int ADL_API ADL_ClsSelRecord(void);
int ADL_API ADL_DelSelRecord(void);
int ADL_API ADL_CutSelRecord(void);
int ADL_API ADL_CpySelRecord(void);
int ADL_API ADL_PstRecord(void);
int ADL_API ADL_CpyCurrentCell(void);
int ADL_API ADL_CutCurrentCell(void);
int ADL_API ADL_PstCurrentCell(void);

// Cursor and navigation.
int ADL_API ADL_JmpRecord(int rid);
int ADL_API ADL_JmpRecordTop(void);
int ADL_API ADL_JmpRecordBottom(void);
int ADL_API ADL_JmpRecordNext(void);
int ADL_API ADL_JmpRecordPrev(void);
int ADL_API ADL_JmpItemTop(void);
int ADL_API ADL_JmpItemBottom(void);
int ADL_API ADL_JmpRecordTopItemTop(void);
int ADL_API ADL_JmpRecordBottomItemBottom(void);
int ADL_API ADL_JmpRecordNextItemTop(void);
int ADL_API ADL_JmpNullRecordItemTop(void);
int ADL_API ADL_ChkLastCell(int what, int set, int flag);
int ADL_API ADL_ExeAutoCursorChange(void);
int ADL_API ADL_ExeScroll(int dir);
int ADL_API ADL_GetCurrentPosition(tagRECT* out);

// Filters.
int ADL_API ADL_ExeUserAbstractString(const CSprData& cond, int useOptions, const CSprData& options);
int ADL_API ADL_ExeUserAbstractMimai(const CSprData& cond);
int ADL_API ADL_ExeUserAbstractMark(const CSprData& cond);
int ADL_API ADL_ExeUserAbstractDate(const CSprData& cond);
int ADL_API ADL_ExeExistAbstract(int set, int item, int exists, int method);
int ADL_API ADL_ClsUserAbstract(void);
int ADL_API ADL_ClsAbstract(int a, int b, int c);
int ADL_API ADL_GetAbstractStatus(int group, int condition, int index);
int ADL_API ADL_ExeGroupAbstract(const CSprData& groups, int method);
int ADL_API ADL_ClsGroupAbstract(void);
int ADL_API ADL_ExeIndexAbstract(int n);
int ADL_API ADL_GetIndexAbstractStatus(void);
int ADL_API ADL_ExeSelAbstract(void);

// Sort, search and replace.
int ADL_API ADL_ExeSortDialog(const CSprData& keys);
int ADL_API ADL_ExeSortBorder(int set, int item);
int ADL_API ADL_ClsSortBorder(void);
int ADL_API ADL_CancelSort(void);
int ADL_API ADL_StartSearch(const CSprData& cond, int useOptions, const CSprData& options);
int ADL_API ADL_EndSearch(void);
int ADL_API ADL_ExeSearch(int mode, int dir);
int ADL_API ADL_ExeReplace(void);
// Records the last ADL_ExeSearch or ADL_ExeReplace left unchanged because the
// replaced value would not fit its item (message code 0x01011518).
int ADL_API ADL_GetReplaceSkipCount(void);
// The first record of those (its id), so that the message can name it; 0
// when none was left.
int ADL_API ADL_GetReplaceSkipRecord(void);

// Bulk changes, address walks and the duplicate check.
int ADL_API ADL_SetDataStr(int item, int range, int from, int to, const CSprString& text);
int ADL_API ADL_SetDataMark(int item, int range, int from, int to, int mark, int condMark);
int ADL_API ADL_ChgTelNoAll(const CSprData& items, const CSprData& before, const CSprData& after, int range,
                            int from, int to);
int ADL_API ADL_ExeConvertString(const CSprData& request);
int ADL_API ADL_SetAddrToPost(int item, int postalItem, int overwrite, int choose, int mode, int range, int from,
                              int to);
int ADL_API ADL_SetAddressFunc(ADL_ADDRESSFUNC fn, void* context);
int ADL_API ADL_SeekAddress(int item, int range, int from, int to);
int ADL_API ADL_CheckData(const CSprData& items, CSprData& result, HWND__* owner);

// Undo and display.
int ADL_API ADL_StartUndoMode(void);
int ADL_API ADL_EndUndoMode(void);
int ADL_API ADL_SaveUndoData(void);
int ADL_API ADL_CancelUndoData(void);
int ADL_API ADL_ExeUndo(void);
// Does again what the last undo undid: 0, or -1 when there is nothing to redo.
int ADL_API ADL_ExeRedo(void);
// What the two can do now: ADL_UNDO_CAN_UNDO and ADL_UNDO_CAN_REDO or'ed,
// with ADL_UNDO_RECORDING while an undo step is open (the book cannot be
// ended, ADL_TermJyusyo refuses, until it is closed).
inline constexpr int ADL_UNDO_CAN_UNDO = 1, ADL_UNDO_CAN_REDO = 2, ADL_UNDO_RECORDING = 4;
int ADL_API ADL_GetUndoState(void);
int ADL_API ADL_SetDispMode(int on);
int ADL_API ADL_SetForceDispMode(void);
int ADL_API ADL_ExeDisplay(void);

// Import, export and the import sheet.
int ADL_API ADL_ReadCsv(const AdlChar* path);
int ADL_API ADL_ReadSns(const AdlChar* path, const AdlChar* password);
int ADL_API ADL_ReadJad(const AdlChar* path, int append, CSprData& senders);
int ADL_API ADL_WriteJad(const AdlChar* path, int range, const CSprData& senders);
int ADL_API ADL_ReadMailerAddressBook(const CSprData& records);
// The same records lent as one text: records rows of columns fields, field
// k (0-based, row after row) ending at ends[k] of text and beginning where
// field k-1 ended. The texts are copied; the caller keeps its own.
int ADL_API ADL_ReadMailerRecords(const AdlChar* text, const std::uint32_t* ends, int records, int columns);
// A ContactXML 1.1 file into the import sheet, one row a contact; order gets
// the item each column fills (for ADL_EntryOrder). -1 with kErrFormat (not a
// ContactXML file, or a malformed one: a DTD, an unknown entity, a fault of
// XML), kErrNoImportData (no contacts) or kErrRecordLimit (more than 100,000
// contacts), the sheet empty. ADL_SetOrderLimit bounds what is entered.
int ADL_API ADL_ReadContactXml(const AdlChar* path, CSprData& order);
// The records of a range as a ContactXML 1.1 file (UTF-8).
int ADL_API ADL_WriteContactXml(const AdlChar* path, int range);
int ADL_API ADL_ReadVer1Jyusyo(const AdlChar* path, const AdlChar* password);
int ADL_API ADL_GetVer1Mimai(CSprData& list);
int ADL_API ADL_ChgVer1Simple(int append, int code);
int ADL_API ADL_ChgVer1Complex(int append, const CSprData& list);
int ADL_API ADL_ChgVer1Custom(void);
int ADL_API ADL_ReadVer2Jyusyo(const AdlChar* path, const AdlChar* password, int append, int reserved);
int ADL_API ADL_ReadVer3Jyusyo(const AdlChar* path, const AdlChar* password, int append, int reserved);
int ADL_API ADL_GetOrderNum(void);
int ADL_API ADL_GetOrderRecord(int n, CSprData& record);
int ADL_API ADL_EntryOrder(int source, const CSprData& order, int skipFirst, int append, const CSprData& joins);
int ADL_API ADL_CancelOrder(void);
// The records ADL_EntryOrder enters from the read order are at most rows (a
// skipped first row not counted); -1 enters them all. The next read lifts it.
int ADL_API ADL_SetOrderLimit(int rows);
int ADL_API ADL_DelTempSheet(void);
int ADL_API ADL_WriteCsv(const AdlChar* path, int mode, const CSprData& fields, int range, int header);
// The same writers with a choice of encoding: 932 (the file format above) or
// 65001 (UTF-8 with a byte-order mark, which keeps every character). When
// characters were written as "?" the file stands but the answer is -1 with
// 0x01011508; ADL_GetTransferReport names the records and items.
int ADL_API ADL_WriteCsvEx(const AdlChar* path, int mode, const CSprData& fields, int range, int header,
                           int codePage);
int ADL_API ADL_WriteJadEx(const AdlChar* path, int range, const CSprData& senders, int codePage);
// The encoding the import sheet was read in (932, 65001 or 1200), and a
// choice of another (0: detect again) that re-reads the sheet's file and
// holds for later reads until the sheet is dropped.
int ADL_API ADL_GetOrderEncoding(void);
int ADL_API ADL_SetOrderEncoding(int codePage);
// What the last import or export cut, left out, kept unconverted or wrote
// differently: rows 1..n of {1: record id (0 none), 2: item id (0 none),
// 3: what (1 cut, 2 not a postal code, 3 value not taken, 4 bytes that are
// no character, 5 extra fields, 6 unterminated quote, 7 best-fit
// characters, 8 lost characters), 4: the file's row or the sender's number}.
// After ADL_ReadCsv or ADL_SetOrderEncoding it holds what the read itself
// lost (4, 5, 6 and 1 for cut fields). Returns n.
int ADL_API ADL_GetTransferReport(CSprData& rows);

// Dates.
int ADL_API ADL_ChgDateStr2DateStruct(const CSprString& text, ADLT_DATE* out);
int ADL_API ADL_ChgDateStruct2DateSprData(const ADLT_DATE* date, CSprData& out);
int ADL_API ADL_GetDateAge(const ADLT_DATE* date);

}  // extern "C"

// Forms callers use with other argument shapes.
inline int ADL_SetRegistryOption(int option, int value)
{
    CSprData v;
    v.SetLong(value);
    return ADL_SetRegistryOption(option, v);
}
inline int ADL_SetRegistryOption(int option, const AdlChar* text)
{
    CSprData v;
    v.SetText(std::u16string_view(reinterpret_cast<const char16_t*>(text)));
    return ADL_SetRegistryOption(option, v);
}
inline int ADL_EditMandataCol(const CSprData& columnIds) { return ADL_EditMandataCol(CSprData(), columnIds); }
inline int ADL_ExeUserAbstractString(const CSprData& cond) { return ADL_ExeUserAbstractString(cond, 0, CSprData()); }
inline int ADL_EntryOrder(int source, const CSprData& order, int skipFirst, int append)
{
    return ADL_EntryOrder(source, order, skipFirst, append, CSprData());
}
