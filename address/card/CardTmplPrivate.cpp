/*
 * Shows one person's items at a time in a single set of controls, which m_switch turns over to the
 * person picked. SelectPerson is the one way to change persons: it writes pending input, switches
 * with the card marked not ready, and notes the choice for later pages. Item changes reported by
 * the card refresh the age, the shown name and the head person list.
 */
#include "address/card/CardTmplPrivate.h"

#include "address/card/CardEntryHost.h"
#include "address/card/HeadPersonChoice.h"
#include "address/card/core/PersonItems.h"
#include "services/records/RecordItems.h"

namespace {
constexpr int kPersons = 5;
// Lives outside the class, so a page created later opens on the person last chosen.
int g_currentPerson = 0;
}  // namespace

BOOL CCardTmplPrivate::OnInitDialog()
{
    CCardChild::OnInitDialog();
    // The switch must be attached before SelectPerson, which already works through it.
    m_switch.Attach(this, 0, ::GetDlgItem(m_hWnd, kNameControl), ::GetDlgItem(m_hWnd, kHonorificControl), nullptr);
    SelectPerson(g_currentPerson);
    return FALSE;
}

void CCardTmplPrivate::SelectPerson(int person)
{
    if (person < 0 || person >= kPersons)
        return;
    // What waits is written to the person it was typed for.
    CommitPendingNow(PendingItem());
    for (int p = 0; p < kPersons; ++p)
        ::SendDlgItemMessageW(m_hWnd, kFirstPersonButton + p, BM_SETCHECK, p == person ? BST_CHECKED : BST_UNCHECKED,
                              0);
    // Showing another person's items is no edit.
    CCardEntryHost* card = Container();
    // The former state is put back rather than plain true, since OnInitDialog may come here before
    // the card is ready.
    const bool wasReady = card && card->IsReady();
    if (card)
        card->SetReady(false);
    m_switch.SwitchTo(person);
    if (card)
        card->SetReady(wasReady);
    g_currentPerson = person;
}

bool CCardTmplPrivate::LoadRecord(int rid)
{
    FillHeadPersonChoice(::GetDlgItem(m_hWnd, kItemHeadPerson), rid);
    // The switch loads the person's items; the base class's LoadRecord is not called.
    m_switch.Load(rid);
    return true;
}

BOOL CCardTmplPrivate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= kFirstPersonButton && id < kFirstPersonButton + kPersons) {
        if (HIWORD(wParam) == BN_CLICKED)
            SelectPerson(id - kFirstPersonButton);
        return TRUE;
    }
    if (id == kItemHeadPerson) {
        if (HIWORD(wParam) == CBN_SELCHANGE)
            WriteHeadPersonChoice(Container(), reinterpret_cast<HWND>(lParam));
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplPrivate::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgItemChanged && Container()) {
        const int item = static_cast<int>(wParam);
        if (lParam == 5)
            m_switch.ShowAge();
        // A name changed: the name shown (of the main person) and the head
        // person's entries follow.
        if (lParam == 7 && item != 22 && item != 25 && item != 28) {
            // Only the main person's name can be out of date here, so person 0 alone is loaded
            // again. If person 2 is shown, a changed kItemName refreshes just the head person
            // list; items 22, 25 and 28 refresh neither.
            if (m_switch.Person() == 0 && (item == kItemName || item == kItemHonorific))
                m_switch.Load(Container()->RecordId());
            FillHeadPersonChoice(::GetDlgItem(m_hWnd, kItemHeadPerson), Container()->RecordId());
        }
    }
    return CCardChild::WindowProc(msg, wParam, lParam);
}
