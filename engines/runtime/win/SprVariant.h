#pragma once
// Values <-> VARIANTs for dispatch calls.
//   NIL <-> VT_EMPTY (VT_NULL and VT_ERROR read as NIL), BOOL <-> VT_BOOL,
//   char <-> VT_I1 (VT_UI1 reads as char), short <-> VT_I2, long <-> VT_I4,
//   float <-> VT_R4, double <-> VT_R8, currency <-> VT_CY, date <-> VT_DATE,
//   text <-> VT_BSTR, binary <-> VT_ARRAY|VT_UI1, object/IUnknown <-> VT_DISPATCH/VT_UNKNOWN,
//   lists (tags 18, 19) <-> one-dimensional SAFEARRAY of VARIANT counted from 1.
#include <windows.h>
#include <oleauto.h>

#include "runtime/core/SprData.h"

namespace qn::spr {

// out must be initialised (VariantInit); it is cleared first. E_INVALIDARG for
// a value without a VARIANT form.
HRESULT ValueToVariant(const CSprData& v, VARIANT* out);
// By-reference VARIANTs are read through. DISP_E_TYPEMISMATCH for a kind
// without a value form.
HRESULT VariantToValue(const VARIANT& var, CSprData* out);

}  // namespace qn::spr
