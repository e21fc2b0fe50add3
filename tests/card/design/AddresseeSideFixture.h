#pragma once
// A front card in a card document, an address book with one record made
// from a table of items, a sender, and the binding between them; readers of
// what the engine lays out in each address-side frame.
#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LayoutFixtures.h"
#include "SettingsTestRoot.h"
#include "card/CardDocument.h"
#include "card/InsertedItemText.h"
#include "card/design/AddresseeBinding.h"
#include "layout/core/DisplayList.h"

namespace addresseetest {

// A click on a check box or radio button of a page, as the user makes it.
inline void Click(HWND window, int id) {
    ::CheckDlgButton(window, id, ::IsDlgButtonChecked(window, id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

// Selects a list entry of a page as the user would.
inline void Choose(HWND page, int list, int position) {
    ::SendDlgItemMessageW(page, list, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, list)));
}

using Items = std::vector<std::pair<int, std::u16string>>;

// A family of five: the name and four joint names with their honorifics.
inline const Items kFamilyOfFive{{14, u"佐藤　一郎"}, {16, u"様"}, {18, u"花子"},  {19, u"様"},
                                 {21, u"健太"},       {22, u"くん"}, {24, u"美咲"}, {25, u"ちゃん"},
                                 {27, u"翔"},         {28, u"くん"}};
// Those items and more.
inline Items With(Items items, const Items& more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

class TableSender final : public ISenderSource {
public:
    std::map<std::pair<int, int>, std::wstring> fields;
    bool company = false;
    std::optional<std::wstring> GetSenderElementText(int kind, int index) const override;
    bool IsCompanySender() const override { return company; }
};

class AddresseeSide {
public:
    AddresseeSide();
    ~AddresseeSide();
    AddresseeSide(const AddresseeSide&) = delete;
    AddresseeSide& operator=(const AddresseeSide&) = delete;

    // A record of the items (print switches are set on unless listed), made current.
    int AddRecord(const Items& items, int tab = 11, bool switchesOn = true);
    void Fill(int record);

    PCXDOC Doc() const { return cards->GetActiveDoc(); }
    // The first area of the type, -1 when there is none.
    int AreaOf(int type) const;
    // What the binding put into the element, and what the engine lays out for it.
    std::u16string ElementText(int type, int kind, int index) const;
    std::u16string Shown(int type, int kind, int index) const;
    std::vector<const qn::pcx::GlyphRun*> Runs(int type, int kind, int index) const;
    int UndoCount() const;
    // The engine reads its papers from this text (the dictionary's own form).
    void UsePapers(const char* dictionary) const;

    SettingsTestRoot settings;
    pctest::TempDir dir;
    HWND owner = nullptr;
    std::unique_ptr<CCardDocument> cards;
    TableSender sender;
    CAddressBookItemSource items;
    std::vector<std::uint32_t> reported;
    std::unique_ptr<CAddresseeBinding> binding;
};

std::string Utf8(const std::u16string& text);

// What the engine lays out for the element in the document's first area of
// the type: its glyph runs and their text.
std::vector<const qn::pcx::GlyphRun*> LaidOutRuns(PCXDOC doc, int type, int kind, int index);
std::u16string LaidOutText(PCXDOC doc, int type, int kind, int index);

}  // namespace addresseetest
