#pragma once
// The old-address conversion dictionary's time stamp: before a book is
// opened the program notes whether the dictionary changed since it last
// looked, and after the book opened it asks once whether to convert the
// book's old addresses (0x0F8011E1).
#include <string>

#include "app/commands/AddressBookUi.h"

// 1 when the check ran, 0 when the book file does not exist.
int CheckAddressDictionaryUpdate(const std::wstring& bookPath);
// After a book was opened: the question, when the dictionary changed and
// the conversion can run; the change counts as told either way.
void AskAfterDictionaryUpdate(IAddressBookUi& ui);
// Whether a change is waiting to be told (the process-wide flag).
bool IsDictionaryUpdatePending();
void ClearDictionaryUpdate();
