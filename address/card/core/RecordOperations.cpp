/*
 * Carries out edits and list reads on address records through the ADL engine and tells the views
 * about the result. Lists arrive as engine arrays with keys counted from 1, and Texts turns them
 * into vectors counted from 0. The mark functions build on GetMarkValueTexts, which asks the
 * engine afresh on each call, so nothing is cached here.
 */
#include "address/card/core/RecordOperations.h"

#include <algorithm>

#include "services/records/AddressUndo.h"
#include "services/records/RecordChange.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

namespace {

std::vector<std::u16string> Texts(const CSprData& list)
{
    std::vector<std::u16string> texts;
    const std::int32_t n = qn::spr::Count(&list.Deref());
    for (std::int32_t i = 1; i <= n; ++i) {
        const CSprData* e = qn::spr::GetElement(&list.Deref(), qn::spr::Key::Int(i));
        // A missing or nil element becomes an empty text instead of being left out, so that
        // element i stays at index i - 1.
        texts.push_back(e && !e->Deref().IsNil() ? e->Deref().ToText().Str() : std::u16string());
    }
    return texts;
}

}  // namespace

void NotifyRecordItemChanged(std::int32_t rid, int item)
{
    AnnounceRecordChange(nullptr, kChangeItem, RecordChange{rid, item, GetRecordItemText(rid, item), {}});
}

int SetRecordDateItem(std::int32_t rid, int item, std::u16string_view text)
{
    // For an empty text the value stays as constructed, and writing it clears the item.
    CSprData value;
    if (!text.empty()) {
        ADLT_DATE date{};
        if (!ADL_ChgDateStr2DateStruct(CSprString(text), &date)) {
            // Nothing was written, but the view that took the edit still shows the refused text;
            // announcing the stored one replaces it.
            NotifyRecordItemChanged(rid, item);
            return kDateNotADate;
        }
        if (ADL_ChgDateStruct2DateSprData(&date, value) != 0)
            return kDateEngineFailure;
    }
    // Asked before the write, which can turn the blank record into a real one. In that case rid
    // still names the blank record, so every view is refreshed instead of announcing a change to
    // rid.
    const bool created = IsNullRecord(rid);
    BeginAddrUndoGroup();
    const std::int32_t written = ADL_ChgRecordItem(rid, 2, item, value, 1);
    EndAddressUndoMode();
    if (written < 0)
        return kDateEngineFailure;
    if (created)
        RefreshAllViews();
    else
        NotifyRecordItemChanged(rid, item);
    return kDateWritten;
}

std::vector<std::u16string> GetItemList(int item)
{
    CSprData list;
    return ADL_GetListArray(2, item, list) > 0 ? Texts(list) : std::vector<std::u16string>();
}

bool ReadBookList(int key, std::vector<std::u16string>& out)
{
    CSprData list;
    // Zero is a success here: an empty list is a valid answer, and only a negative result is a
    // failure.
    if (ADL_GetListArray(3, key, list) < 0)
        return false;
    out = Texts(list);
    return true;
}

bool WriteBookList(int key, const std::vector<std::u16string>& texts)
{
    CSprData list;
    auto& items = list.MakeAssoc();
    int position = 0;
    // Keys start at 1, as Texts expects when the list is read back.
    for (const std::u16string& text : texts)
        items.Insert(qn::spr::Key::Int(++position)).SetText(text);
    return ADL_SetListArray(3, key, list) >= 0;
}

std::vector<std::u16string> GetMarkValueTexts(int item)
{
    CSprData marks;
    const int result = ADL_GetMarkArray(2, item, marks);
    // Only results 1, 3 and 4 are taken to come with a list of values; any other gives an empty
    // vector, which makes MarkValueText and StepMarkValue return false.
    return result == 1 || result == 3 || result == 4 ? Texts(marks) : std::vector<std::u16string>();
}

bool MarkValueText(int item, int position, std::u16string& out)
{
    const std::vector<std::u16string> values = GetMarkValueTexts(item);
    if (position < 1 || position > static_cast<int>(values.size()))
        return false;
    out = values[static_cast<size_t>(position - 1)];
    return true;
}

bool StepMarkValue(int item, std::u16string_view text, std::u16string& out, int direction)
{
    const std::vector<std::u16string> values = GetMarkValueTexts(item);
    const auto at = std::find(values.begin(), values.end(), text);
    if (at == values.end())
        return false;
    const auto n = static_cast<std::ptrdiff_t>(values.size());
    const std::ptrdiff_t i = at - values.begin();
    // Adding n before subtracting 1 keeps the index from going negative. With three values,
    // stepping back from index 0 gives (0 + 3 - 1) % 3 = 2, and stepping on from 2 gives 0.
    out = values[static_cast<size_t>(direction == 1 ? (i + 1) % n : (i + n - 1) % n)];
    return true;
}

int DocMarkNumber(std::u16string_view text)
{
    // ① is U+2460; the sixteen marks follow one another.
    if (text.size() != 1 || text[0] < u'\u2460' || text[0] > u'\u246F')
        return 0;
    return text[0] - u'\u2460' + 1;
}

std::u16string DocMarkText(int number)
{
    if (number < 1 || number > 16)
        return {};
    return std::u16string(1, static_cast<char16_t>(u'\u2460' + number - 1));
}

bool IsRecordCopyItem(int item)
{
    return item != kItemAddresseeTab && item != kItemHeadPerson && item != kItemLastUpdate;
}
