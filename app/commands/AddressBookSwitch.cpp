/*
 * Turns the user's pick of another book into the matching open routine and passes its result on; a
 * dialog answer other than 1 ends in NotChosen before the open book is touched.
 */
#include "app/commands/AddressBookSwitch.h"
#include "app/commands/AddressBookSave.h"

#include "app/commands/AddressBookOpen.h"

namespace {


// A dialog's answer other than OK as an open result.
int NotChosen(IAddressBookUi& ui, int chosen) {
    // Only 2 is a silent cancel; other answers, such as -1, are shown as a shortage.
    if (chosen == 2)
        return kOpenCancelled;
    ui.Show(kBookShortage);
    return kOpenShortage;
}

}  // namespace

int RunAddressBookSwitch(IAddressBookUi& ui) {
    int choice = 0;
    std::wstring path;
    if (const int chosen = ui.ChooseBookSwitch(choice, path); chosen != 1)
        return NotChosen(ui, chosen);
    switch (choice) {
    case 0: return NewAddressBook(ui);
    case 1: return OpenAddressBookWithQuery(ui, path);
    case 2: return OpenAddressBookByDialog(ui, false);
    case 3: return RunAddressBookSearch(ui);
    default: return kOpenCancelled;
    }
}

int RunAddressBookSearch(IAddressBookUi& ui) {
    std::wstring path;
    if (const int chosen = ui.ChooseSearchedBook(path); chosen != 1)
        return NotChosen(ui, chosen);
    return OpenAddressBookWithQuery(ui, path);
}
