#pragma once
// The postal-code button of the address page hands the address of the
// card's tab to a helper that looks the code or the place up (code to
// address and address to code, with its own choice when several places
// match) and writes back what the helper returns. The helper lives with
// the input assistance; until one is installed the button is off.
#include <functional>
#include <string>

struct CardPostalFill {
    std::u16string postalCode;
    std::u16string line1;
    std::u16string line2;
    std::u16string company;
    bool companyTab = false;  // the tab has company items: line 2 and the company may come back
};

// Fills in what it finds; false when the user cancelled or nothing was found.
using CardPostalFiller = std::function<bool(CardPostalFill&)>;

void SetCardPostalFiller(CardPostalFiller filler);
const CardPostalFiller& GetCardPostalFiller();
