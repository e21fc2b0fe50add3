// Functions of the displayed list, cursor, filters, sort, search and bulk
// changes that are not written yet. They answer failure with the general
// engine error until they land.
#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl::api;

extern "C" {

int ADL_API ADL_SetBookObj(ISprDispatchData*) { return NotYet(); }
int ADL_API ADL_SetCW2CmdStatus(IAdlCommandStatus*) { return NotYet(); }
int ADL_API ADL_SetCP2CmdStatus(IAdlCommandStatus*) { return NotYet(); }
int ADL_API ADL_SetW2StatusBar(ADL_STATUSFUNC) { return NotYet(); }
int ADL_API ADL_SetW2IndexBar(ADL_INDEXFUNC) { return NotYet(); }
int ADL_API ADL_Debug(int) { return NotYet(); }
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

}  // extern "C"
