#pragma once
// 住所録切替 and 検索して読込: the user picks a new book, a recent book, the
// open dialog or a book the search found; each ends in the routines of
// AddressBookOpen, with the save question first. Open results as there.
#include "app/commands/AddressBookUi.h"

int RunAddressBookSwitch(IAddressBookUi& ui);
int RunAddressBookSearch(IAddressBookUi& ui);
