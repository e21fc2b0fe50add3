/*
 * Supplies the print tests with address records, laid-out cards and scripted answers. AddToBook
 * stores records in the book, and BookFiller later copies the current one into the front made by
 * OpenPostcard, so the two share item numbers and depend on the order in which areas and elements
 * were added. A back card goes through the same filler but keeps its own text. ScriptedProgress
 * plays back queued replies in place of a user.
 */
#include "PrintTestSupport.h"

#include "LayoutFixtures.h"
#include "TestSupport.h"
#include "layout/core/Engine.h"

#include <cstdlib>
#include <cstring>

namespace printtest {
namespace {

using pcxtest::AddArea;
using pcxtest::Assign;

// Item numbers in the book. AddToBook writes with them and BookFiller reads with them, so a record
// comes back in the same fields.
constexpr int kPostalItem = 33, kLine1Item = 34, kLine2Item = 35, kNameItem = 14, kHonorificItem = 16;
// Positions of the areas in the order OpenPostcard adds them. Adding an area before these, or
// swapping two, would send the filler's text to the wrong place.
constexpr int kPostalArea = 0, kAddressArea = 1, kNameArea = 2, kGreetingArea = 3;

CSprData Text(const std::u16string& text)
{
    CSprData v;
    v.SetText(text);
    return v;
}

// An item that can't be read gives an empty string. The filler still writes it, which clears text
// left by the previous record.
std::u16string ItemText(int rid, int item)
{
    CSprData v;
    if (!ADL_GetRecordItem(rid, 2, item, v))
        return {};
    return v.ToText().Str();
}

void SetElementText(PCXDOC doc, int area, int element, const std::u16string& text)
{
    Assign(PCX_GetElementData(doc, area, element)->text, text);
}

void AddElement(PCXDOC doc, int area, int kind, int index)
{
    const std::int32_t pair[2] = {kind, index};
    PCX_CreateNewElement(doc, area, pair);
}

}  // namespace

const std::vector<AddressRecord>& SampleRecords()
{
    // The second and third records have a second address line and the others leave it empty, so
    // both layouts occur.
    static const std::vector<AddressRecord> records = {
        {u"1000001", u"東京都千代田区千代田１－１", u"", u"山田　太郎", u"様"},
        {u"5140003", u"三重県津市桜橋２丁目１９１－４", u"ハイツ桜橋　２０３号室", u"髙橋　美和子", u"様"},
        {u"8120011", u"福岡県福岡市博多区博多駅前３－２５－２１", u"博多駅前ビジネスセンター１１階", u"山﨑　健一", u"様"},
        {u"0600001", u"北海道札幌市中央区北一条西２丁目", u"", u"佐藤　花子", u"様"},
        {u"9000006", u"沖縄県那覇市おもろまち１－１－１", u"", u"比嘉　さくら", u"様"},
    };
    return records;
}

std::vector<AddressRecord> GeneratedRecords(int n)
{
    static const char16_t* const kFamilies[] = {u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤", u"渡辺",
                                                u"山本", u"中村", u"小林", u"加藤", u"吉田", u"山口"};
    static const char16_t* const kGiven[] = {u"太郎", u"花子", u"一郎", u"美咲", u"健太", u"陽子", u"翔", u"結衣"};
    std::vector<AddressRecord> out;
    const auto& samples = SampleRecords();
    for (int i = 0; i < n; ++i) {
        AddressRecord r = samples[static_cast<std::size_t>(i) % samples.size()];
        // The family name changes with each record and the given name after every twelve, so names
        // repeat only after 12 × 8 = 96 records.
        r.name = std::u16string(kFamilies[i % 12]) + u"　" + kGiven[(i / 12) % 8];
        // A house number that differs from record to record.
        std::u16string number;
        // Turns each digit into its full-width form by its distance from zero. The number runs
        // from 1 to 50: i = 49 gives ５０ and i = 50 starts again at １.
        for (char c : std::to_string(i % 50 + 1))
            number += static_cast<char16_t>(u'０' + (c - '0'));
        r.address2 = number + u"号室";
        out.push_back(std::move(r));
    }
    return out;
}

// Returns the ids in the order of the input. It stops at the first record that gets no id, so a
// result shorter than the input means the rest were not added.
std::vector<int> AddToBook(const std::vector<AddressRecord>& records)
{
    std::vector<int> ids;
    for (const AddressRecord& r : records) {
        // Record 0 is passed for the name, and the id that comes back is used for the remaining
        // items of the same person.
        const int rid = ADL_ChgRecordItem(0, 2, kNameItem, Text(r.name));
        if (rid <= 0)
            return ids;
        ADL_ChgRecordItem(rid, 2, kHonorificItem, Text(r.honorific));
        ADL_ChgRecordItem(rid, 2, kPostalItem, Text(r.postal));
        ADL_ChgRecordItem(rid, 2, kLine1Item, Text(r.address1));
        if (!r.address2.empty())
            ADL_ChgRecordItem(rid, 2, kLine2Item, Text(r.address2));
        ids.push_back(rid);
    }
    return ids;
}

PCXDOC OpenPostcard()
{
    PCXDOC doc = PCX_Open();
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    data->paperRect = {0, 0, 10000, 14800};
    data->postalBoxCount = 7;
    data->documentDirection = 1;
    // The postal-code frame placed by the engine at Japan Post's boxes.
    const int postal = AddArea(doc, 0, {-1, -1, -1, -1});
    const int address = AddArea(doc, 1, {6800, 2600, 9300, 12500});
    const int name = AddArea(doc, 2, {3800, 2600, 6400, 13000});
    const int greeting = AddArea(doc, 6, {800, 9000, 2200, 14300});
    (void)greeting;
    // The order within an area matters: the filler writes address lines to elements 0 and 1, and
    // the name and honorific to elements 0 and 1 of the name area.
    AddElement(doc, postal, 0, 0);
    AddElement(doc, address, 1, 0);
    AddElement(doc, address, 1, 1);
    AddElement(doc, name, 5, 0);
    AddElement(doc, name, 6, 0);
    Assign(PCX_GetAreaData(doc, kGreetingArea)->frameText, u"謹賀新年");
    // Layout runs after the elements and the greeting text are in place, since it works on what
    // the areas hold at that moment.
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        PCX_LayoutExecute(doc, i);
    // Done last, so that the steps of building the card don't remain as undo entries or as an
    // edited document.
    PCX_UndoClear(doc);
    PCX_SetEditFlag(doc, 0);
    return doc;
}

PCXDOC OpenBackCard(const std::u16string& message)
{
    PCXDOC doc = PCX_Open();
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    data->side = 1;
    data->paperId = 135;
    data->paperRect = {0, 0, 10000, 14800};
    data->documentDirection = 1;
    const int text = AddArea(doc, 6, {1500, 2000, 8500, 12000});
    Assign(PCX_GetAreaData(doc, text)->frameText, message);
    PCX_LayoutExecute(doc, text);
    PCX_UndoClear(doc);
    PCX_SetEditFlag(doc, 0);
    return doc;
}

// False means there is no current record or an area failed to lay out. The count goes up once a
// record is found, so it includes back cards and fills whose layout then fails.
bool BookFiller::FillFromCurrentRecord(PCXDOC doc)
{
    const int rid = ADL_GetRidNow(1);
    if (rid <= 0)
        return false;
    ++fills;
    // A back card has a single text area and none of the address elements written below, so it
    // must leave here with its message untouched.
    if (PCX_GetDocumentData(doc)->side == 1)
        return true;
    SetElementText(doc, kPostalArea, 0, ItemText(rid, kPostalItem));
    SetElementText(doc, kAddressArea, 0, ItemText(rid, kLine1Item));
    SetElementText(doc, kAddressArea, 1, ItemText(rid, kLine2Item));
    SetElementText(doc, kNameArea, 0, ItemText(rid, kNameItem));
    SetElementText(doc, kNameArea, 1, ItemText(rid, kHonorificItem));
    // The greeting area is left out because its text doesn't come from the record.
    for (int area : {kPostalArea, kAddressArea, kNameArea}) {
        if (!PCX_LayoutExecute(doc, area))
            return false;
    }
    return true;
}

void UseShippedPaperDictionary(const std::filesystem::path& folder)
{
    qn::pcx::Engine::Instance().ConfigureFiles(pctest::PathFromEnvironment("PCX_SHIPPED_PAPER_DIC"),
                                               folder / "PaperDic.txt", folder / "backup");
}

// Meant for a timer callback. Until the dialog is visible it returns null and leaves the timer
// running for another try; once found, the timer is stopped so the dialog is handled once.
HWND TakeShownDialog(const wchar_t* title, UINT_PTR timer)
{
    HWND dialog = FindWindowW(L"#32770", title);
    if (!dialog || !IsWindowVisible(dialog))
        return nullptr;
    KillTimer(nullptr, timer);
    return dialog;
}

// Each call uses up one queued state. With kRunning and kStop queued, the second call stops, and
// later calls answer kRunning again.
int ScriptedProgress::State()
{
    if (states.empty())
        return kRunning;
    const int s = states.front();
    states.pop_front();
    return s;
}

int ScriptedProgress::Confirm(const std::wstring& progressText, const std::wstring& name)
{
    // The question is noted before an answer is chosen, so it is recorded even when the queue is
    // empty and the default, printing this card, is returned.
    asked.push_back(progressText + L" " + name);
    if (answers.empty())
        return kPrintThis;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace printtest
