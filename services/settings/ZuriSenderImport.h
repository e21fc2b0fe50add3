#pragma once
// Sender records of the maker's word processor: one text per sender, its
// fields each ended by ",//". ParseSenderText turns a record into the
// elements of a sender layout.
#include <map>
#include <string>
#include <string_view>

struct SenderLayoutFields {
    // Element number -> text.
    std::map<int, std::u16string> texts;
    int kind = 0;          // element 100
    bool imported = false; // element 101
};

class CZuriSenderImport {
public:
    // False for a text without any ",//"; otherwise the fields read up to the
    // first one without a separator after it.
    static bool ParseSenderText(std::u16string_view text, SenderLayoutFields& out);
    // A record: the name before its first ",//" (cut to 12 characters) and
    // the rest. False when the record has no separator.
    static bool SplitRecord(std::u16string_view record, std::u16string& name, std::u16string& rest);
};
