#pragma once
// Dialog-initialisation data (resource type 240) for the library's own
// controls: records {WORD id, WORD message, DWORD length, data} ended by id 0.
#include <windows.h>

#include <vector>

class IQxControlDispatch;

// Loads one persistence record (messages 0x376-0x378) into control: from
// 4 bytes on, the data starts with a DWORD count of UTF-16 units to skip;
// shorter data is the property stream itself. False when malformed.
bool LoadControlPersistedData(IQxControlDispatch* control, const BYTE* data, DWORD length);

// Applies the records of data (size bytes) that belong to in-process
// controls among dialog's children; every other record is copied, in order,
// to rest, which is ended by a zero id. False when the data is malformed.
bool ApplyControlDlgInit(HWND dialog, const BYTE* data, size_t size, std::vector<BYTE>& rest);
