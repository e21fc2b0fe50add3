// Functions of address-book files, backups, import and export that are not
// written yet. They answer failure with the general engine error until they land.
#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl::api;

extern "C" {

// The extern "C" names here are also defined in AdlFileApi.cpp and AdlImportApi.cpp, and a program
// can hold one definition of each. A build therefore links either this file or those two, and a
// stub has to go from here when its function gets a body in a file linked alongside.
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
// The parameter has no name, so the caller's string cannot be written and keeps its earlier
// content. A caller has to test the answer before using the text.
int ADL_API ADL_GetFileFullName(CSprString&) { return NotYet(); }
int ADL_API ADL_GetFileTitle(CSprString&) { return NotYet(); }
int ADL_API ADL_GetFileKeyword(CSprString&) { return NotYet(); }
// The yes-or-no getters pass on the answer of NotYet like the rest, so it must not be taken for
// the state of a file.
int ADL_API ADL_GetFileHasPassword(void) { return NotYet(); }
int ADL_API ADL_GetFileEditable(void) { return NotYet(); }
int ADL_API ADL_GetFileIsCompulsory(void) { return NotYet(); }
int ADL_API ADL_GetFileReferenceSave(void) { return NotYet(); }
int ADL_API ADL_GetFileReadOnly(void) { return NotYet(); }
int ADL_API ADL_GetFileConvertType(CSprString&) { return NotYet(); }
int ADL_API ADL_IsJAXFileNow(void) { return NotYet(); }
int ADL_API ADL_ReadCsv(const AdlChar*) { return NotYet(); }
int ADL_API ADL_ReadSns(const AdlChar*, const AdlChar*) { return NotYet(); }
// The sender list is left as it came in, not emptied; the same holds for the output lists of
// ADL_GetVer1Mimai and ADL_GetOrderRecord.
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
// No Book is reached from here, so the records stay unchanged whatever order is passed.
int ADL_API ADL_EntryOrder(int, const CSprData&, int, int, const CSprData&) { return NotYet(); }
int ADL_API ADL_CancelOrder(void) { return NotYet(); }
// Reports failure like the others, whereas the definition in AdlImportApi.cpp answers 0 even
// without an engine.
int ADL_API ADL_DelTempSheet(void) { return NotYet(); }
int ADL_API ADL_WriteCsv(const AdlChar*, int, const CSprData&, int, int) { return NotYet(); }

}  // extern "C"
