#pragma once
// The engine's late-bound automation objects share the framework's base.
#include "framework/FwAutomationObject.h"

namespace qn::pcx {

using AutomationObject = CFwAutomationObject;

}  // namespace qn::pcx
