#pragma once
// What the engine uses for the bulk postal-code entry: the postal
// dictionary's look-ups (by default the process's open dictionary) and the
// candidate choice. Tests give fakes.
#include "addressbook/core/BulkEdit.h"

namespace qn::adl::api {

void SetPostalServices(PostalServices services);

}  // namespace qn::adl::api
