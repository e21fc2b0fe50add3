#pragma once
// Shared by the print tests, the spooler test and the print benchmark: an
// address book of realistic records, a postcard whose addressee frames are
// filled from the current record through the layout engine's element calls,
// and a progress stand-in that answers from a script.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "addressbook/Adl.h"
#include "layout/Pcx.h"
#include "print/CardRecordFiller.h"
#include "print/PrintProgress.h"

namespace printtest {

struct AddressRecord {
    std::u16string postal;  // seven digits
    std::u16string address1;
    std::u16string address2;
    std::u16string name;
    std::u16string honorific;
};

// A few hand-picked records with the characters that go wrong (髙, 﨑,
// 三重県, long building names, a five-person household's joint name).
const std::vector<AddressRecord>& SampleRecords();
// n records made from the samples and a pattern of real place names.
std::vector<AddressRecord> GeneratedRecords(int n);
// Writes the records into the open book (items of the home tab); their ids.
std::vector<int> AddToBook(const std::vector<AddressRecord>& records);

// A 100 x 148 mm postcard with the addressee's postal-code, address and
// name frames and a greeting text frame.
PCXDOC OpenPostcard();

// A back card on the two-sided postcard paper with one message frame.
PCXDOC OpenBackCard(const std::u16string& message);

// The address-book engine's current record into the card's frames: a
// stand-in for the program's addressee layout, through the same element
// calls. A back card has no addressee frames and is left as it is.
class BookFiller final : public CCardRecordFiller {
public:
    bool FillFromCurrentRecord(PCXDOC doc) override;
    int fills = 0;
};

// The layout engine reads the paper dictionary the program ships, keeping
// the user's corrections in folder.
void UseShippedPaperDictionary(const std::filesystem::path& folder);

// For a timer procedure driving a modal dialog: the dialog of that title
// once it is on screen, the timer stopped; null until then.
HWND TakeShownDialog(const wchar_t* title, UINT_PTR timer);

// Answers the loop from scripts: the progress window's state at each step
// and the answers to the questions.
class ScriptedProgress final : public CPrintProgress {
public:
    std::deque<int> states;   // kRunning when empty
    std::deque<int> answers;  // kPrintThis when empty
    std::vector<std::wstring> shown;
    std::vector<std::wstring> asked;
    int closed = 0;

    void Show(const std::wstring& text) override { shown.push_back(text); }
    bool Pump() override { return true; }
    int State() override;
    int Confirm(const std::wstring& progressText, const std::wstring& name) override;
    void Close() override { ++closed; }
};

}  // namespace printtest
