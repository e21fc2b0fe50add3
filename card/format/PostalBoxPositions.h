#pragma once
// Where a side's postal-code boxes are printed: the nine values the paper
// dictionary keeps per paper (0.01 mm), read, checked against the card and
// written back as the paper's correction.
#include <windows.h>

#include <cstdint>
#include <string>

#include "card/LengthText.h"
#include "layout/Pcx.h"

// x, y, height, first-group gap, first-group box width, gap between the
// groups, second-group box width, second-group gap, second height.
struct BoxPositions {
    static constexpr int kCount = 9;
    std::int32_t values[kCount] = {};
};

inline constexpr int kAddresseeBoxes = 0, kSenderBoxes = 1;

// The dictionary item of the side: 6/7 addressee, 8/9 sender, the even one
// for five-digit boxes.
int BoxDictionaryItem(int side, int postalBoxCount);
// The side's boxes for the document's paper; the defaults ignore the user's
// corrections. False when the paper has none (the engine's error is set).
bool GetBoxPositions(PCXDOC document, int side, BoxPositions& out);
bool GetDefaultBoxPositions(PCXDOC document, int side, BoxPositions& out);
bool SetBoxPositions(PCXDOC document, int side, const BoxPositions& values);

// The card face, 0.01 mm, its axes exchanged when the card lies sideways.
RECT GetCardFace(const PcxDocumentData& data);
// All boxes lie on the card: two boxes in the second group for five digits,
// four otherwise.
bool CheckZipFrameFits(const BoxPositions& boxes, int postalBoxCount, const RECT& face);

// Only postcards and envelopes have boxes to correct.
bool PaperHasPostalBoxes(const std::u16string& category);
// A sideways envelope whose flap position and side leave no room to correct
// the boxes: the three sides the refusal names; null when the correction
// may go ahead.
const wchar_t* const* EnvelopeCorrectionRefusal(PCXDOC document);

