#pragma once
// What the Windows layer hands the engine for the bulk postal-code entry: the
// postal dictionary's look-ups and the candidate dialog. Tests give fakes.
#include "addressbook/core/BulkEdit.h"

namespace qn::adl::api {

void SetPostalServices(PostalServices services);

}  // namespace qn::adl::api
