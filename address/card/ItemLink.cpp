/*
 * Turns a record item's text into a link and has it opened. OpenItemLink picks the rule by the
 * item's role, mail or web, and opens what MailLinkTarget or WebLinkTarget returned, not the raw
 * text. Mail, web and map links all go through Open, which prefers the installed opener to
 * ShellExecuteW.
 */
#include "address/card/ItemLink.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>

#include "address/card/core/ItemLinkRules.h"
#include "services/records/RecordItems.h"

namespace {


bool OpenWithSystem(const std::wstring& link)
{
    // The link is the file to open, never a command line or its arguments.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success as a value above 32; lower values are error codes.
    return result > 32;
}

// Looks for the registered open command of mailto without starting anything.
bool MailtoHandlerRegistered()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, L"mailto\\shell\\open\\command", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

LinkOpener g_opener = nullptr;
bool (*g_mailProbe)() = nullptr;

bool Open(const std::u16string& link)
{
    const std::wstring wide(link.begin(), link.end());
    return g_opener ? g_opener(wide) : OpenWithSystem(wide);
}

}  // namespace

void SetLinkOpener(LinkOpener opener) { g_opener = opener; }
void SetMailProgramProbe(bool (*probe)()) { g_mailProbe = probe; }

bool MailProgramAvailable() { return g_mailProbe ? g_mailProbe() : MailtoHandlerRegistered(); }

bool IsMailRole(int role) { return role == kRoleMail1 || role == kRoleMail2; }

bool OpenMapSearch(const std::u16string& address) { return Open(MapSearchLink(address)); }

int OpenItemLink(int rid, int item)
{
    int role = 0;
    if (!GetItemDefInt(item, kDefRole, role))
        return kLinkNoText;
    const std::u16string text = GetRecordItemText(rid, item);
    if (IsMailRole(role)) {
        if (text.empty())
            return kLinkNoText;
        // An empty optional skips Open, so a text the rule refuses and a link that fails to open
        // give the same result code.
        const std::optional<std::u16string> link = MailLinkTarget(text);
        return link && Open(*link) ? kLinkOpened : kLinkMailFailed;
    }
    if (role == kRoleWebAddress) {
        if (text.empty())
            return kLinkNoText;
        const std::optional<std::u16string> link = WebLinkTarget(text);
        return link && Open(*link) ? kLinkOpened : kLinkWebFailed;
    }
    return kLinkNotALink;
}
