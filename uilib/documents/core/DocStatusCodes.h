#pragma once
// The small negative codes the file dialogs and file checks show for what the
// view-support library reports, and the codes of an access-mode change.
#include <cstdint>

#include "viewsupport/core/ContainerError.h"

namespace qx::doc {

// Codes of the document-property object's own.
namespace DocCode {
inline constexpr int Ok = 0;
inline constexpr int NothingOpen = -7;
inline constexpr int SetUnavailable = -9;
inline constexpr int Locked = -10;
inline constexpr int Unexpected = -255;
}  // namespace DocCode

// A library status as a code: any non-negative status is 0, a listed one its
// code, any other negative one -255.
int MapVdaError(std::int32_t status);
// A container result as the code its library status maps to.
int MapContainerError(qn::vda::ContainerError error);

// What a change of access mode reports to the file commands (mode 0, 1 or 2
// and the result of the property object's SetAccessMode). readOnly is asked
// only for a successful change to mode 1.
template <typename ReadOnlyFn>
int ChangeAccessModeCode(int mode, int result, ReadOnlyFn&& readOnly);

int AccessModeFailureCode(int mode, int result);

template <typename ReadOnlyFn>
int ChangeAccessModeCode(int mode, int result, ReadOnlyFn&& readOnly)
{
    if (result > 0)
        result = 0;
    if (mode == 1 && result == 0)
        return readOnly() ? -1 : 0;
    return AccessModeFailureCode(mode, result);
}

}  // namespace qx::doc
