#pragma once
// Copies registry trees: every value and every subkey, recursively, from
// one open key to another (the take-over of an earlier version's settings).
// Results are 0 or E_FAIL; a failure keeps what was copied before it.
#include <windows.h>

HRESULT CopyRegistryTree(HKEY source, HKEY destination);
HRESULT CopyRegistryValues(HKEY source, HKEY destination);
// Each output is optional; the three lengths come back as 2 n + 2 bytes,
// room for the name or data with a terminator.
HRESULT QueryRegistryKeyInfo(HKEY key, DWORD* subkeyCount, DWORD* longestSubkey, DWORD* valueCount,
                             DWORD* longestValueName, DWORD* longestValueData);
