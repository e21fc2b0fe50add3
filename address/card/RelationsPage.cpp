/*
 * Shows one tab's fields as a child dialog and carries their values between the controls and the
 * shared working copy. One set of code serves all the tabs: control ids are also item numbers, and
 * each step first asks whether the control exists on this page. OnInit fills the controls from the
 * copy and Apply puts them back when the page closes. In between, names and the head person go to
 * the copy at once, because the head-person list is built from it, while birthdays and honorifics
 * are checked as the focus leaves them.
 */
#include "address/card/RelationsPage.h"

#include <algorithm>
#include <array>
#include <vector>

#include "address/card/CardTmplUser.h"
#include "address/card/core/PersonItems.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "address/card/core/RelationChange.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

// The position is the person's number, which FillHeadPerson uses to match names with labels, so
// the order matters.
constexpr std::array<int, 5> kRelNameFields{14, 18, 21, 24, 27};
constexpr std::array<int, 5> kRelMarkButtons{97, 20, 23, 26, 29};
constexpr std::array<int, 4> kRelHonorifics{19, 22, 25, 28};
// The position here also picks the field that shows the age; see ShowAge.
constexpr std::array<int, 4> kRelBirthdays{71, 78, 85, 92};
constexpr std::array<int, 2> kRelChecks{117, 118};
constexpr int kRelHonorificList = 1;

// Gives the position of an id, or -1 when it is not in the table; most callers use it just as a
// membership test.
template <std::size_t N>
int IndexIn(const std::array<int, N>& ids, int id)
{
    const auto* at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

// How many characters a field takes.
int RelFieldLimit(int item)
{
    // Item 114 takes 250 characters, 71 takes 20 and 19 takes 6; an item that fits no rule gets
    // 30.
    if (item == kItemName)
        return 100;
    if (item >= 112 && item <= 116)
        return 250;
    if (IndexIn(kRelBirthdays, item) >= 0)
        return 20;
    if (IndexIn(kRelHonorifics, item) >= 0)
        return 6;
    return 30;
}

void ShowPlainError(HWND owner, const wchar_t* text) { MessageBoxW(owner, text, L"PORTACD", MB_OK | MB_ICONERROR); }

}  // namespace

CRelationsPage::CRelationsPage(int tab, CRelationsCopy& copy) : tab_(tab), copy_(copy) {}

CRelationsPage::~CRelationsPage()
{
    // WM_DESTROY clears page_, so a page window the dialog has already destroyed is not destroyed
    // again here.
    if (page_ && IsWindow(page_))
        DestroyWindow(page_);
}

bool CRelationsPage::Create(HWND host)
{
    // The pages' templates must be numbered one after another in tab order. page_ is already set
    // by WM_INITDIALOG when this call returns.
    page_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFirstTemplate + tab_), host, &PageProc,
                               reinterpret_cast<LPARAM>(this));
    return page_ != nullptr;
}

INT_PTR CALLBACK CRelationsPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CRelationsPage*>(lParam);
        self->page_ = page;
        self->OnInit();
        return FALSE;
    }
    // Messages that arrive before WM_INITDIALOG find no object here and are left to the default
    // handling.
    auto* self = reinterpret_cast<CRelationsPage*>(GetWindowLongPtrW(page, DWLP_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        return self->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
    case WM_DRAWITEM:
        if (IndexIn(kRelMarkButtons, static_cast<int>(wParam)) >= 0) {
            self->DrawMark(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        self->page_ = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

std::wstring CRelationsPage::Text(int id) const
{
    HWND control = GetDlgItem(page_, id);
    // One more than the length leaves room for the closing null; the count that GetWindowTextW
    // returns leaves it out, so the resize cuts it off again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CRelationsPage::SetText(int id, const std::u16string& text) { SetDlgItemTextW(page_, id, WideOf(text).c_str()); }

void CRelationsPage::OnInit()
{
    // Setting a name field sends EN_CHANGE. Without this flag CopyNames would run halfway and
    // overwrite the copy's other names with fields that are still empty.
    filling_ = true;
    std::vector<std::u16string> honorifics;
    if (GetDlgItem(page_, kRelHonorifics[0]))
        ReadBookList(kRelHonorificList, honorifics);
    for (int item : kRelationsItems) {
        HWND control = GetDlgItem(page_, item);
        if (!control || item == kItemHeadPerson)
            continue;
        if (IndexIn(kRelMarkButtons, item) >= 0) {
            // The mark buttons are drawn by DrawMark and hold no state of their own, so it is kept
            // in marks_ until Apply.
            marks_[item] = copy_.IsOn(item);
            continue;
        }
        if (IndexIn(kRelChecks, item) >= 0) {
            CheckDlgButton(page_, item, copy_.IsOn(item) ? BST_CHECKED : BST_UNCHECKED);
            continue;
        }
        if (IndexIn(kRelHonorifics, item) >= 0) {
            for (const std::u16string& entry : honorifics)
                SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(entry).c_str()));
            SendMessageW(control, CB_LIMITTEXT, static_cast<WPARAM>(RelFieldLimit(item)), 0);
        } else {
            SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(RelFieldLimit(item)), 0);
        }
        SetText(item, copy_.Get(item));
    }
    for (int birthday : kRelBirthdays)
        if (GetDlgItem(page_, birthday))
            ShowAge(birthday);
    if (GetDlgItem(page_, kDeceased)) {
        const std::u16string& relation = copy_.Get(kItemRelation);
        const bool deceased = IsDeceasedRelation(relation);
        // The prefix is three characters long: "(故)父" leaves "父" in relationRest_. Apply puts the
        // prefix back if the button asks for it.
        relationRest_ = deceased ? relation.substr(std::char_traits<char16_t>::length(u"(故)")) : relation;
        CheckRadioButton(page_, kDeceased, kCarryOn, deceased ? kDeceased : kCarryOn);
        SetText(kShownName, copy_.Get(kItemName));
    }
    if (GetDlgItem(page_, kItemNames))
        ReadMemoLabels();
    // Needs the copy alone, and is still inside filling_, so the flag covers all of the filling.
    FillHeadPerson();
    filling_ = false;
}

void CRelationsPage::ReadMemoLabels() { ShowUserItemNames(page_, kFirstMemoLabel, kRelChecks[0], kRelChecks[1]); }

void CRelationsPage::Apply()
{
    if (!page_)
        return;
    // Destroying the page takes the focus from its fields; with this set, that does not start the
    // date check and its message box.
    closing_ = true;
    for (int item : kRelationsItems) {
        HWND control = GetDlgItem(page_, item);
        if (!control)
            continue;
        if (IndexIn(kRelMarkButtons, item) >= 0) {
            copy_.SetOn(item, marks_[item]);
        } else if (IndexIn(kRelChecks, item) >= 0) {
            copy_.SetOn(item, IsDlgButtonChecked(page_, item) == BST_CHECKED);
        } else if (IndexIn(kRelBirthdays, item) >= 0) {
            // A text that is no date keeps what the copy had.
            const std::wstring text = Text(item);
            std::u16string normalized;
            if (NormalizedBirthday(std::u16string(text.begin(), text.end()), normalized))
                copy_.Set(item, normalized);
        } else if (item == kItemHeadPerson) {
            const int person = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
            // No selection gives -1, and the copy keeps its label.
            if (person >= 0)
                copy_.Set(item, HeadPersonLabel(person));
        } else {
            const std::wstring text = Text(item);
            copy_.Set(item, std::u16string(text.begin(), text.end()));
        }
    }
    // Built from the bare relation each time, so switching back and forth does not stack the
    // prefix: "父" becomes "(故)父" or stays "父".
    if (GetDlgItem(page_, kDeceased))
        copy_.Set(kItemRelation, IsDlgButtonChecked(page_, kDeceased) == BST_CHECKED ? u"(故)" + relationRest_
                                                                                        : relationRest_);
}

bool CRelationsPage::OnCommand(int id, int code, HWND control)
{
    // The page is going: the focus leaving its fields is no user's doing.
    if (closing_)
        return false;
    if (IndexIn(kRelNameFields, id) >= 0 && code == EN_CHANGE) {
        if (!filling_)
            CopyNames();
        return true;
    }
    if (IndexIn(kRelMarkButtons, id) >= 0 && code == BN_CLICKED) {
        ToggleMark(id);
        return true;
    }
    if (id == kItemHeadPerson && code == CBN_SELCHANGE) {
        // Stored at once, as the next change to a name rebuilds the list from the copy and would
        // otherwise bring back the earlier choice.
        const int person = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
        if (person >= 0)
            copy_.Set(kItemHeadPerson, HeadPersonLabel(person));
        return true;
    }
    if (IndexIn(kRelBirthdays, id) >= 0) {
        // One remembered text is enough for all these fields, since one field has the focus at a
        // time and the old one is told of its loss before the new one gets it.
        if (code == EN_SETFOCUS)
            entered_ = Text(id);
        else if (code == EN_KILLFOCUS)
            LeaveBirthday(id);
        return true;
    }
    if (IndexIn(kRelHonorifics, id) >= 0) {
        if (code == CBN_SETFOCUS)
            entered_ = Text(id);
        else if (code == CBN_KILLFOCUS)
            LeaveHonorific(id);
        return true;
    }
    if (id == kItemNames && code == BN_CLICKED) {
        // GA_ROOTOWNER climbs from the page through the dialog to the window that owns it.
        // SendMessageW returns once the command is done, so the labels read next show any new
        // names.
        if (HWND frame = GetAncestor(page_, GA_ROOTOWNER))
            SendMessageW(frame, WM_COMMAND, MAKEWPARAM(kItemNamesCommand, 0), 0);
        ReadMemoLabels();
        return true;
    }
    return false;
}

void CRelationsPage::CopyNames()
{
    // The names go into the copy first; the shown name and the head-person list below are both
    // taken from there.
    for (int field : kRelNameFields) {
        const std::wstring text = Text(field);
        copy_.Set(field, std::u16string(text.begin(), text.end()));
    }
    if (GetDlgItem(page_, kShownName))
        SetText(kShownName, copy_.Get(kItemName));
    FillHeadPerson();
}

void CRelationsPage::FillHeadPerson()
{
    HWND list = GetDlgItem(page_, kItemHeadPerson);
    if (!list)
        return;
    std::array<std::u16string, kPersonCount> names;
    for (int person = 0; person < kPersonCount; ++person)
        names[static_cast<std::size_t>(person)] = copy_.Get(kRelNameFields[static_cast<std::size_t>(person)]);
    // This runs at each change to a name, so the old entries must go or the list would grow by a
    // full set each time.
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // Stays -1 when the copy holds no label or one that fits no person, and the list then shows no
    // selection.
    int selected = -1;
    const std::vector<std::u16string> entries = HeadPersonEntriesOf(names);
    for (int person = 0; person < kPersonCount; ++person) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(entries[static_cast<std::size_t>(person)]).c_str()));
        if (!copy_.Get(kItemHeadPerson).empty() && copy_.Get(kItemHeadPerson) == HeadPersonLabel(person))
            selected = person;
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CRelationsPage::ToggleMark(int id)
{
    // The copy learns of the change in Apply; here the button is just redrawn.
    marks_[id] = !marks_[id];
    InvalidateRect(GetDlgItem(page_, id), nullptr, TRUE);
}

void CRelationsPage::DrawMark(const DRAWITEMSTRUCT& item) const
{
    // On: a green bar; off: an empty grey box.
    const auto found = marks_.find(static_cast<int>(item.CtlID));
    // A button without an entry in marks_ is drawn as off. The lookup uses find because operator[]
    // would add an entry, which a const method cannot do.
    const bool on = found != marks_.end() && found->second;
    RECT rect = item.rcItem;
    // The whole button is repainted first, which removes an old focus rectangle. The shared system
    // brush must not be deleted, unlike the two made below.
    FillRect(item.hDC, &rect, GetSysColorBrush(COLOR_BTNFACE));
    // In a button of 40 by 20 the mark gets 36 by 16 and the focus rectangle 38 by 18, so the
    // rectangle runs around the mark.
    InflateRect(&rect, -2, -2);
    if (on) {
        HBRUSH green = CreateSolidBrush(RGB(0, 160, 64));
        FillRect(item.hDC, &rect, green);
        DeleteObject(green);
    } else {
        HBRUSH grey = CreateSolidBrush(RGB(160, 160, 160));
        FrameRect(item.hDC, &rect, grey);
        DeleteObject(grey);
    }
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(item.hDC, &focus);
    }
}

void CRelationsPage::ShowAge(int birthday)
{
    // Birthday 78 has position 1 and shows its age in kFirstAge + 1, so the age fields must be
    // numbered in the same order as kRelBirthdays.
    const int index = IndexIn(kRelBirthdays, birthday);
    const std::wstring text = Text(birthday);
    SetText(kFirstAge + index, BirthdayAgeText(std::u16string(text.begin(), text.end())));
}

void CRelationsPage::LeaveBirthday(int birthday)
{
    const std::wstring text = Text(birthday);
    std::u16string normalized;
    if (NormalizedBirthday(std::u16string(text.begin(), text.end()), normalized)) {
        // The field is rewritten just when the normal form differs from what was typed.
        if (WideOf(normalized) != text)
            SetText(birthday, normalized);
        ShowAge(birthday);
        return;
    }
    // A text the book cannot read as a date goes back to what it was.
    SetDlgItemTextW(page_, birthday, entered_.c_str());
    // The message box takes the focus itself, which can bring another loss of focus here; the flag
    // keeps a second box from opening over the first.
    if (refusing_)
        return;
    refusing_ = true;
    ShowErrorCode(kNotADate);
    refusing_ = false;
}

void CRelationsPage::LeaveHonorific(int honorific)
{
    const std::wstring text = Text(honorific);
    // An unchanged or empty text adds nothing to the stored list.
    if (text == entered_ || text.empty())
        return;
    std::vector<std::u16string> list;
    // Read again rather than kept from OnInit, so that writing the list back keeps entries added
    // since the page was opened.
    if (!ReadBookList(kRelHonorificList, list)) {
        ShowPlainError(page_, L"敬称リスト Read Error");
        return;
    }
    const std::u16string entry(text.begin(), text.end());
    if (std::find(list.begin(), list.end(), entry) != list.end())
        return;
    // New entries go to the front of the stored list, and index 0 in the loop below gives the
    // page's combo boxes the same order without filling them again.
    list.insert(list.begin(), entry);
    WriteBookList(kRelHonorificList, list);
    for (int other : kRelHonorifics)
        if (HWND combo = GetDlgItem(page_, other))
            SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
