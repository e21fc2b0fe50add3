#pragma once
// Work the frame asks of panes it does not know. The panes register their
// handlers when they are installed; with none registered the calls do nothing.

// Writes what is being typed into the address card (docked or floating): a
// command on the book must see the last keystrokes.
using CardEditFinisher = void (*)();
void SetCardEditFinisher(CardEditFinisher finish);
void FinishCardEdits();

// After senders were brought in from a file: the open cards are told the new
// current sender (the sender screen installs it; it runs whether that screen
// is open or not).
using SendersImportedHandler = void (*)();
void SetSendersImportedHandler(SendersImportedHandler handler);
void NotifySendersImported();
