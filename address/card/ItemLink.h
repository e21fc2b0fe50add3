#pragma once
// Opens a record's mail or web address: a new mail to the address in the
// mail program, or the page in the browser. Only mailto, http and https
// links are handed to the system (see core/ItemLinkRules.h).
#include <string>

enum ItemLinkResult : int {
    kLinkOpened = 0,
    kLinkNoText = -1,     // no definition, or nothing to open
    kLinkNotALink = -2,   // the item is no mail or web address
    kLinkMailFailed = -3,
    kLinkWebFailed = -4,
};

int OpenItemLink(int rid, int item);
// Opens the web map search for an address in the browser; false when the
// browser could not be started.
bool OpenMapSearch(const std::u16string& address);
// Whether a mail program takes mailto links.
bool MailProgramAvailable();
bool IsMailRole(int role);
inline constexpr int kRoleWebAddress = 116;

// Tests put stand-ins in place of the system's link opening and of the
// mail program check; null restores the system's.
using LinkOpener = bool (*)(const std::wstring& link);
void SetLinkOpener(LinkOpener opener);
void SetMailProgramProbe(bool (*probe)());
