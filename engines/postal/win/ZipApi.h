#pragma once
// The postal-code dictionary's functions (ZIP_*). 0 is success, -1 "not
// found" (-2 several places for the address lookups); values travel as the
// run time's CSprData (text tag 14, lists 1..n).
// The dictionary is opened with a count: ZIP_OpenDic adds one, ZIP_CloseDic
// takes one, the data stay loaded while the count is above 0.
#include <windows.h>

#include "runtime/core/SprData.h"
#include "runtime/core/SprString.h"

// The answer of the two address lookups when the address fits several places
// or companies with codes of their own; like -1, it leaves out untouched, and
// the postal-code dialog lists the candidates.
inline constexpr int kZipSeveralPlaces = -2;

extern "C" {

// 0 open; -1 a failure not to show; otherwise a message code to show.
int WINAPI ZIP_OpenDic(const char16_t* folder);
void WINAPI ZIP_CloseDic();

// The address of a postal code (prefecture first when checkPref is 1).
int WINAPI ZIP_GetAddress(const CSprString* code, CSprData* out, int checkPref);
// The postal code ("100-0001") of the deepest place the address names; a
// business address that names its company gives the company's code.
int WINAPI ZIP_GetZipCode(const CSprString* address, CSprData* out);
// List {1 postal code, 2 the dictionary's form of the matched place}.
int WINAPI ZIP_GetZipCode2(const CSprString* address, CSprData* out, int checkPref);
// List of exactly 3 {1 company, 2 address 1, 3 address 2}.
int WINAPI ZIP_GetCorp(const CSprString* code, CSprData* out, int checkPref, int checkKabu);
// List {1 postal code, 2 address 1, 3 address 2} of a unique company name.
int WINAPI ZIP_GetCorpCode(const CSprString* company, CSprData* out, int checkPref);

// Called with no block: the size of the part block in bytes. Called again with
// a block of that size for the same text: fills it and returns the size. A
// second call whose split would not fit the first answer writes a zero size
// word (so the caller does not use the block) and never more than 8 bytes.
int WINAPI ZIP_SeperateAddress(const char16_t* text, void* block);

// Three parallel lists 1..47 in JIS order: names, readings, keys.
int WINAPI ZIP_GetPrefectureList(int reserved, CSprData* names, CSprData* readings, CSprData* keys);
// Key (> 0) of the deepest place the text starts with; 0 when none.
int WINAPI ZIP_GetLowestTimeiKey(const CSprString* text);
// The places below the key in reading order: names, keys, readings (note the
// order, unlike ZIP_GetPrefectureList). Returns their level, or -1.
int WINAPI ZIP_GetLowerTimeiListByKey(int key, CSprData* names, CSprData* keys, CSprData* readings, int what);

}  // extern "C"
