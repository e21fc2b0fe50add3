#pragma once
// Making a PCXP list over a given storage: the Windows layer's
// PCXP_OpenList passes real files, tests pass their own.
#include <memory>

#include "parts/Pcxp.h"
#include "parts/core/PartsStorage.h"

namespace qn::parts {

PCXP_HANDLE OpenPartsList(std::unique_ptr<IPartsStorage> storage);

}  // namespace qn::parts
