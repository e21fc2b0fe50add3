// Formats this engine does not read: the first three versions of the address
// book and other programs' books, whose layouts are not known. Each answers
// "format not supported".
#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

int NotSupported() { return Fail(kErrFormat); }

}  // namespace

extern "C" {

int ADL_API ADL_ReadSns(const AdlChar*, const AdlChar*) { return NotSupported(); }
int ADL_API ADL_ReadVer1Jyusyo(const AdlChar*, const AdlChar*) { return NotSupported(); }
int ADL_API ADL_GetVer1Mimai(CSprData& list)
{
    MakeList(list);
    return 0;  // nothing to convert
}
int ADL_API ADL_ChgVer1Simple(int, int) { return NotSupported(); }
int ADL_API ADL_ChgVer1Complex(int, const CSprData&) { return NotSupported(); }
int ADL_API ADL_ChgVer1Custom(void) { return NotSupported(); }
int ADL_API ADL_ReadVer2Jyusyo(const AdlChar*, const AdlChar*, int, int) { return NotSupported(); }
int ADL_API ADL_ReadVer3Jyusyo(const AdlChar*, const AdlChar*, int, int) { return NotSupported(); }

}  // extern "C"
