#pragma once
// The mail addresses of the displayed records, a row per address, as the
// mail-to-addressees dialog lists them, and the addressee text a checked set
// of rows gives the mail program.
#include <string>
#include <vector>

struct MailAddressee {
    std::wstring name;      // the record's name (item 14)
    std::wstring label;     // the address tab and which of its two mail items: "自宅(ﾒｰﾙ1)"
    std::wstring address;
    bool selected = false;  // the record is selected in the book
};

// Every non-empty mail address of the displayed records, in list order:
// per record, per existing address tab (11-15), mail 1 then mail 2.
std::vector<MailAddressee> CollectMailAddressees();

// Why BuildAddresseeText refused a row: the character it found.
struct AddresseeRefusal {
    const MailAddressee* row = nullptr;
    // A character the mail template cannot hold; 0 for a quote or a line break.
    char32_t outside = 0;
};

// "name<address>" for each row, separated by ","; false (text untouched,
// refused set to the first row refused) when a name or an address holds a
// double quote or a line break (they would end the addressee early or add
// header lines of their own to the message), or a character the mail
// template cannot hold (it would reach the message as another one).
bool BuildAddresseeText(const std::vector<const MailAddressee*>& rows, std::wstring& text,
                        AddresseeRefusal* refused = nullptr);
