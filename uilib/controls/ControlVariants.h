#pragma once
// Variant helpers of the controls and their proxies.
#include <windows.h>
#include <oleauto.h>

// VT_BSTR holding a copy of text (empty for null); 0 when no BSTR could be made.
BOOL MakeBstrVariant(const wchar_t* text, VARIANT* variant);
// A new copy of the string of a VT_BSTR variant or of a by-reference
// variant holding one; the variant's own BSTR is freed. Null for others.
BSTR DetachVariantBstr(VARIANT* variant);
void ClearVariant(VARIANT* variant);
