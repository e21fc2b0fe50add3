#pragma once
// The card and the sender layout in use: a card names the layout it was made
// with, and the layout in use follows the card that becomes active.
#include <optional>
#include <string>

#include "layout/Pcx.h"

class CUserSettings;

// The card's layout name: 1 to 12 characters name one; none otherwise.
std::u16string DocumentSenderLayoutName(PCXDOC document);

// Writes the name (code page 932) into the card; a card that named another
// layout before is marked edited, one that named none is not.
void SetDocumentSenderLayoutName(PCXDOC document, const char* name);

// Makes the current sender layout the one the card asks for and writes the
// stored current name into the card. Without a card nothing changes.
void SyncSenderLayoutName(CUserSettings& settings, PCXDOC document);
