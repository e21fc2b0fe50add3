/*
 * Keeps the installed cards in one global pointer, never deleting them.
 */
#include "services/panes/SenderCards.h"

namespace {
ISenderCards* g_senderCards = nullptr;
}  // namespace

void SetSenderCards(ISenderCards* cards) { g_senderCards = cards; }
ISenderCards* GetSenderCards() { return g_senderCards; }
