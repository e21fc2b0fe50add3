#pragma once
// Whether a filled card carries its addressee: a shown name frame holding a
// person's name or a company name. Only such a card was sent to the record's
// person; the print marks and send records are written for those alone.
#include "layout/Pcx.h"

bool CardCarriesAddressee(PCXDOC doc);
