#pragma once
// The print loop's card filler in the program: the addressee side of the
// printed document takes the current address record through the same
// binding that fills the card on screen.
#include <cstdint>
#include <functional>

#include "print/CardRecordFiller.h"

class CCardDocument;
class CAddresseeBinding;

class CAddresseeRecordFiller final : public CCardRecordFiller {
public:
    CAddresseeRecordFiller(CCardDocument& cards, CAddresseeBinding& binding) : cards_(cards), binding_(binding) {}

    // False when the document is not one of the card window's sheets.
    bool FillFromCurrentRecord(PCXDOC doc) override;

private:
    CCardDocument& cards_;
    CAddresseeBinding& binding_;
};
