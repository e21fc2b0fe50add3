#include "card/AddresseeSide.h"

namespace {
AddresseeSideMaker g_maker = nullptr;
}  // namespace

void SetAddresseeSideMaker(AddresseeSideMaker maker) { g_maker = maker; }

AddresseeSideMaker GetAddresseeSideMaker() { return g_maker; }
