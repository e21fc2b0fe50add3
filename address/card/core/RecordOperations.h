#pragma once
// Operations on the current address record and its items that the card,
// the list and the commands share.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Re-announces the item's stored text to every view (after a refused edit,
// so that the views show the record again).
void NotifyRecordItemChanged(std::int32_t rid, int item);

enum DateWriteResult : int { kDateWritten = 0, kDateNotADate = -1, kDateEngineFailure = -2 };
// Writes a date item from its text (empty clears it), in one undo step.
int SetRecordDateItem(std::int32_t rid, int item, std::u16string_view text);

// The item's choice list (empty when it has none).
std::vector<std::u16string> GetItemList(int item);
// One of the book's own lists (set 3: 1 honorifics, 2 relations); false
// when the book cannot give it.
bool ReadBookList(int key, std::vector<std::u16string>& out);
bool WriteBookList(int key, const std::vector<std::u16string>& texts);
// The values a mark item takes, in order.
std::vector<std::u16string> GetMarkValueTexts(int item);
// The value at a 1-based position of a mark item; false when there is none.
bool MarkValueText(int item, int position, std::u16string& out);
// The mark value after (direction 1) or before text, wrapping; false (out
// unchanged) when text is none of the values.
bool StepMarkValue(int item, std::u16string_view text, std::u16string& out, int direction);
// "①" … "⑯" as 1-16, anything else 0.
int DocMarkNumber(std::u16string_view text);
// The mark of document number n (1 "①" ... 16 "⑯"); empty for any other n
// (no document).
std::u16string DocMarkText(int number);
// Items the record copy and paste commands carry.
bool IsRecordCopyItem(int item);
