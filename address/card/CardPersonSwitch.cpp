#include "address/card/CardPersonSwitch.h"

#include "address/card/CardChild.h"
#include "address/card/CardEntryHost.h"
#include "address/card/core/PersonItems.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

#include <string>

void CCardPersonSwitch::Attach(CCardChild* page, int person, HWND name, HWND honorific, HWND toggle)
{
    m_page = page;
    m_person = person;
    m_name = name;
    m_honorific = honorific;
    m_toggle = toggle;
}

void CCardPersonSwitch::SwitchTo(int person)
{
    if (!m_page || PersonNameItem(person) == 0)
        return;
    for (int field : kPersonalRenumberOrder)
        if (HWND control = ::GetDlgItem(m_page->m_hWnd, PersonalItem(m_person, field)))
            ::SetWindowLongPtrW(control, GWLP_ID, PersonalItem(person, field));
    const bool joint = person != 0;
    if (m_name) {
        ::SetWindowLongPtrW(m_name, GWLP_ID, PersonNameItem(person));
        // The main name is edited on the name page; here it is only shown.
        const bool hadFocus = ::GetFocus() == m_name;
        ::SendMessageW(m_name, EM_SETREADONLY, joint ? FALSE : TRUE, 0);
        LONG_PTR style = ::GetWindowLongPtrW(m_name, GWL_STYLE);
        style = joint ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        ::SetWindowLongPtrW(m_name, GWL_STYLE, style);
        if (hadFocus && !joint)
            if (HWND next = ::GetNextDlgTabItem(m_page->m_hWnd, m_name, FALSE); next && next != m_name)
                ::SetFocus(next);
    }
    if (m_honorific) {
        ::SetWindowLongPtrW(m_honorific, GWLP_ID, PersonHonorificItem(person));
        ::EnableWindow(m_honorific, joint);
    }
    m_person = person;
    Load(m_page->Container() ? m_page->Container()->RecordId() : GetCurrentRecordId());
}

void CCardPersonSwitch::ShowItem(int rid, int item)
{
    if (HWND control = ::GetDlgItem(m_page->m_hWnd, item))
        SetItemControlText(control, GetRecordItemText(rid, item));
}

void CCardPersonSwitch::Load(int rid)
{
    if (!m_page)
        return;
    m_rid = rid;
    if (m_name)
        SetItemControlText(m_name, GetRecordItemText(rid, PersonNameItem(m_person)));
    if (m_honorific)
        SetItemControlText(m_honorific, GetRecordItemText(rid, PersonHonorificItem(m_person)));
    if (m_toggle) {
        const bool printed = !GetRecordItemText(rid, PersonPrintToggle(m_person)).empty();
        ::SendMessageW(m_toggle, BM_SETCHECK, printed ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    for (int field : {kPersonFormerSurname, kPersonNickname, kPersonHobby, kPersonMemo, kPersonBirthday, kPersonSex,
                      kPersonBloodType})
        ShowItem(rid, PersonalItem(m_person, field));
    ShowAge();
}

void CCardPersonSwitch::ShowAge()
{
    HWND age = m_page ? ::GetDlgItem(m_page->m_hWnd, kAgeControl) : nullptr;
    if (!age)
        return;
    std::u16string text = BirthdayAge(GetRecordItemText(m_rid, PersonalItem(m_person, kPersonBirthday)));
    // A full-width blank keeps the label's place when there is no age.
    if (text.empty())
        text.push_back(u'\u3000');
    text.push_back(u'歳');
    SetItemControlText(age, text);
}
