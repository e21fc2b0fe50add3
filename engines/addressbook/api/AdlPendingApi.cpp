// Functions whose work belongs to later parts of the engine (files, view
// logic, filters, sort, search, bulk changes, import and export, the grid).
// Until they land they answer failure with the general engine error.
#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl::api;

extern "C" {

int ADL_API ADL_SetBookObj(ISprDispatchData*) { return NotYet(); }
int ADL_API ADL_SetCW2CmdStatus(IAdlCommandStatus*) { return NotYet(); }
int ADL_API ADL_SetCP2CmdStatus(IAdlCommandStatus*) { return NotYet(); }
int ADL_API ADL_SetW2StatusBar(ADL_STATUSFUNC) { return NotYet(); }
int ADL_API ADL_SetW2IndexBar(ADL_INDEXFUNC) { return NotYet(); }
int ADL_API ADL_Debug(int) { return NotYet(); }
int ADL_API ADL_ReadJyusyo(const AdlChar*, const AdlChar*, int, int, int) { return NotYet(); }
int ADL_API ADL_AddJyusyo(const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_ReadJyusyoJAX(const AdlChar*, const AdlChar*, int, int) { return NotYet(); }
int ADL_API ADL_AddJyusyoJAX(const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_ReadJyusyoBackUp(const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_WriteJyusyo(const AdlChar*, const AdlChar*, int, const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_OverWriteJyusyo(const AdlChar*, int, const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_WriteJyusyoJAX(const AdlChar*, const AdlChar*, int, const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_OverWriteJyusyoJAX(const AdlChar*, int, const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_WriteJyusyoBackUp(void) { return NotYet(); }
int ADL_API ADL_GetBackedUp(void) { return NotYet(); }
int ADL_API ADL_GetCanAutoBackUp(void) { return NotYet(); }
int ADL_API ADL_GetLapseOfTimeAfterOperation(void) { return NotYet(); }
int ADL_API ADL_GetFileFullName(CSprString&) { return NotYet(); }
int ADL_API ADL_GetFileTitle(CSprString&) { return NotYet(); }
int ADL_API ADL_GetFileKeyword(CSprString&) { return NotYet(); }
int ADL_API ADL_GetFileHasPassword(void) { return NotYet(); }
int ADL_API ADL_GetFileEditable(void) { return NotYet(); }
int ADL_API ADL_GetFileIsCompulsory(void) { return NotYet(); }
int ADL_API ADL_GetFileReferenceSave(void) { return NotYet(); }
int ADL_API ADL_GetFileReadOnly(void) { return NotYet(); }
int ADL_API ADL_GetFileConvertType(CSprString&) { return NotYet(); }
int ADL_API ADL_IsJAXFileNow(void) { return NotYet(); }
int ADL_API ADL_JmpRecordTop(void) { return NotYet(); }
int ADL_API ADL_JmpRecordBottom(void) { return NotYet(); }
int ADL_API ADL_JmpRecordNext(void) { return NotYet(); }
int ADL_API ADL_JmpRecordPrev(void) { return NotYet(); }
int ADL_API ADL_JmpItemTop(void) { return NotYet(); }
int ADL_API ADL_JmpItemBottom(void) { return NotYet(); }
int ADL_API ADL_JmpRecordTopItemTop(void) { return NotYet(); }
int ADL_API ADL_JmpRecordBottomItemBottom(void) { return NotYet(); }
int ADL_API ADL_JmpRecordNextItemTop(void) { return NotYet(); }
int ADL_API ADL_JmpNullRecordItemTop(void) { return NotYet(); }
int ADL_API ADL_ChkLastCell(int, int, int) { return NotYet(); }
int ADL_API ADL_ExeAutoCursorChange(void) { return NotYet(); }
int ADL_API ADL_ExeScroll(int) { return NotYet(); }
int ADL_API ADL_GetCurrentPosition(tagRECT*) { return NotYet(); }
int ADL_API ADL_ExeUserAbstractString(const CSprData&, int, const CSprData&) { return NotYet(); }
int ADL_API ADL_ExeUserAbstractMimai(const CSprData&) { return NotYet(); }
int ADL_API ADL_ExeUserAbstractMark(const CSprData&) { return NotYet(); }
int ADL_API ADL_ExeUserAbstractDate(const CSprData&) { return NotYet(); }
int ADL_API ADL_ExeExistAbstract(int, int, int, int) { return NotYet(); }
int ADL_API ADL_ClsUserAbstract(void) { return NotYet(); }
int ADL_API ADL_ClsAbstract(int, int, int) { return NotYet(); }
int ADL_API ADL_GetAbstractStatus(int, int, int) { return NotYet(); }
int ADL_API ADL_ExeGroupAbstract(const CSprData&, int) { return NotYet(); }
int ADL_API ADL_ClsGroupAbstract(void) { return NotYet(); }
int ADL_API ADL_ExeIndexAbstract(int) { return NotYet(); }
int ADL_API ADL_GetIndexAbstractStatus(void) { return NotYet(); }
int ADL_API ADL_ExeSelAbstract(void) { return NotYet(); }
int ADL_API ADL_ExeSortDialog(const CSprData&) { return NotYet(); }
int ADL_API ADL_ExeSortBorder(int, int) { return NotYet(); }
int ADL_API ADL_ClsSortBorder(void) { return NotYet(); }
int ADL_API ADL_CancelSort(void) { return NotYet(); }
int ADL_API ADL_StartSearch(const CSprData&, int, const CSprData&) { return NotYet(); }
int ADL_API ADL_EndSearch(void) { return NotYet(); }
int ADL_API ADL_ExeSearch(int, int) { return NotYet(); }
int ADL_API ADL_ExeReplace(void) { return NotYet(); }
int ADL_API ADL_SetDataStr(int, int, int, int, const CSprString&) { return NotYet(); }
int ADL_API ADL_SetDataMark(int, int, int, int, int, int) { return NotYet(); }
int ADL_API ADL_ChgTelNoAll(const CSprData&, const CSprData&, const CSprData&, int, int, int) { return NotYet(); }
int ADL_API ADL_ExeConvertString(const CSprData&) { return NotYet(); }
int ADL_API ADL_SetAddrToPost(int, int, int, int, int, int, int, int) { return NotYet(); }
int ADL_API ADL_SetAddressFunc(ADL_ADDRESSFUNC, void*) { return NotYet(); }
int ADL_API ADL_SeekAddress(int, int, int, int) { return NotYet(); }
int ADL_API ADL_CheckData(const CSprData&, CSprData&, HWND__*) { return NotYet(); }
int ADL_API ADL_SetForceDispMode(void) { return NotYet(); }
int ADL_API ADL_ExeDisplay(void) { return NotYet(); }
int ADL_API ADL_ReadCsv(const AdlChar*) { return NotYet(); }
int ADL_API ADL_ReadSns(const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_ReadJad(const AdlChar*, int, CSprData&) { return NotYet(); }
int ADL_API ADL_WriteJad(const AdlChar*, int, const CSprData&) { return NotYet(); }
int ADL_API ADL_ReadMailerAddressBook(const CSprData&) { return NotYet(); }
int ADL_API ADL_ReadVer1Jyusyo(const AdlChar*, const AdlChar*) { return NotYet(); }
int ADL_API ADL_GetVer1Mimai(CSprData&) { return NotYet(); }
int ADL_API ADL_ChgVer1Simple(int, int) { return NotYet(); }
int ADL_API ADL_ChgVer1Complex(int, const CSprData&) { return NotYet(); }
int ADL_API ADL_ChgVer1Custom(void) { return NotYet(); }
int ADL_API ADL_ReadVer2Jyusyo(const AdlChar*, const AdlChar*, int, int) { return NotYet(); }
int ADL_API ADL_ReadVer3Jyusyo(const AdlChar*, const AdlChar*, int, int) { return NotYet(); }
int ADL_API ADL_GetOrderNum(void) { return NotYet(); }
int ADL_API ADL_GetOrderRecord(int, CSprData&) { return NotYet(); }
int ADL_API ADL_EntryOrder(int, const CSprData&, int, int, const CSprData&) { return NotYet(); }
int ADL_API ADL_CancelOrder(void) { return NotYet(); }
int ADL_API ADL_DelTempSheet(void) { return NotYet(); }
int ADL_API ADL_WriteCsv(const AdlChar*, int, const CSprData&, int, int) { return NotYet(); }

}  // extern "C"
