/*
 * Keeps one function pointer for each of two notices and calls it synchronously. A later
 * registration replaces the earlier one, and null switches the notice off.
 */
#include "services/panes/PaneHooks.h"

namespace {
CardEditFinisher g_cardEditFinisher = nullptr;
SendersImportedHandler g_sendersImportedHandler = nullptr;
}  // namespace

void SetCardEditFinisher(CardEditFinisher finish) { g_cardEditFinisher = finish; }

void FinishCardEdits() {
    if (g_cardEditFinisher)
        g_cardEditFinisher();
}

void SetSendersImportedHandler(SendersImportedHandler handler) { g_sendersImportedHandler = handler; }

void NotifySendersImported() {
    if (g_sendersImportedHandler)
        g_sendersImportedHandler();
}
