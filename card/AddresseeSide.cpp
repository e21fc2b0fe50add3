#include "card/AddresseeSide.h"

namespace {
AddresseeSideMaker g_maker = nullptr;
const ISenderSource* g_cardSender = nullptr;
}  // namespace

void SetAddresseeSideMaker(AddresseeSideMaker maker) { g_maker = maker; }

AddresseeSideMaker GetAddresseeSideMaker() { return g_maker; }

void SetCardSenderSource(const ISenderSource* sender) { g_cardSender = sender; }

const ISenderSource* CardSenderSource() { return g_cardSender; }
