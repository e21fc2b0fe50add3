#include "filer/core/ResolverMessages.h"

namespace filer {

std::uint32_t ResolverMessageCode(int code)
{
    switch (code) {
    case -112: return 0x0401036D;
    case -111: return 0x0401036C;
    case -110: return 0x0401036B;
    case -109: return 0x0401036A;
    case -108: return 0x040102C8;
    case -107: return 0x040102C7;
    case -106: return 0x040102EE;
    case -105: return 0x040102C4;
    case -104: return 0x040102C3;
    case -103: return 0x040102C2;
    case -102:
    case -6: return 0x040102C1;
    case -8: return 0x04010624;
    case -4: return 0x04010390;
    default: return 0;
    }
}

}  // namespace filer
