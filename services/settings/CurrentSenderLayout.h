#pragma once
// The sender layout in use: the captions ("TEL", "FAX" ...) a card prints
// beside the sender's data, chosen from the layouts kept in the user's
// settings. One engine value for the whole process; it is read from the
// settings again only when the wanted name differs from the one held.
#include <optional>
#include <string>

#include "services/senders/core/SenderFields.h"
#include "runtime/core/SprData.h"

class CUserSettings;

// The process's current sender layout (empty until first loaded).
CSprData& CurrentSenderLayout();
bool HoldsSenderLayout(const CSprData& value);

// The name of the layout made when none can be loaded, "差出人1" (code page 932).
const std::string& FirstSenderLayoutName();

// A new layout: empty captions but "TEL", "FAX" and "e-mail", a home address.
inline void MakeDefaultSenderLayout(CSprData& out) { ResetSenderRecord(out); }

// Reads the named layout; one that cannot be read is deleted from the
// settings. Positive when read.
int LoadSenderViewLayout(CUserSettings& settings, const char* name, CSprData& out);

// Makes the target hold the layout the card asks for (the document's layout
// name, of 1 to 12 characters; none without a document record), else the
// stored current one, else the first stored one, else a new "差出人1". 1 when
// a layout was loaded or made, 0 otherwise (also when nothing needed
// loading). The stored current name follows.
int EnsureCurrentSenderLayout(CUserSettings& settings, CSprData* target,
                              const std::optional<std::u16string>& documentLayoutName);

// Element 100 of the current layout: 1 home (also when missing or odd), 2 company.
int GetSenderAddressKind(const CSprData& layout);
bool IsCompanySender(const CSprData& layout);
// Whether the caption of that label index applies to the layout.
bool IsSenderLabelUsed(const CSprData& layout, int index);
