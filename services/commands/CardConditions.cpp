/*
 * Keeps one unowned answerer; a new registration replaces it, null removes it.
 */
#include "services/commands/CardConditions.h"

namespace {
ICardConditions* g_answerer = nullptr;
}

void SetCardConditions(ICardConditions* answerer) { g_answerer = answerer; }
ICardConditions* GetCardConditions() { return g_answerer; }
