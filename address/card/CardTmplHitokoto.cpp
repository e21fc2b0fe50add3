/*
 * Shows a record's greetings and marks for one kind over consecutive years and writes back what
 * the user changes. Control ids, mark slots and years all run by the same column, counted from
 * m_firstYear. Kind and first year are not stored with a pending greeting but read when it is
 * committed, so pending text has to be written before either one changes. Marks are written at the
 * click, greetings through the commit timer; both go through the card's WriteOutsideItems.
 */
#include "address/card/CardTmplHitokoto.h"

#include "address/card/CardChoiceProfile.h"
#include "address/card/CardEntryHost.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/SampleSentenceDialog.h"
#include "misc/win/WideText.h"

namespace {

// Posted after a greeting lost the focus: 文例集 stays usable only while a
// greeting (or the button itself) has it.
const UINT kMsgCheckSampleFocus = ::RegisterWindowMessageW(L"Check Reibun Focus");

}  // namespace

// The marks lie in one array: with 3 years, slots 0 to 2 are the send marks and 3 to 5 the receive
// marks. The control ids allow at most 3 years, as a fourth greeting would get the id of the kind
// list.
CCardTmplHitokoto::CCardTmplHitokoto(int years, bool hasMarks, bool keepsYearInCard)
    : m_years(years), m_hasMarks(hasMarks), m_keepsYearInCard(keepsYearInCard),
      m_marks(static_cast<size_t>(2 * years), kMimaiNone)
{
}

BOOL CCardTmplHitokoto::OnInitDialog()
{
    CCardChild::OnInitDialog();
    m_kind = StoredCardChoice(CCardChoiceProfile::kGreetingKind);
    // The card's year as it stands: the card year at first, which may lie
    // past the years the step buttons reach.
    m_firstYear = Container() && Container()->MimaiYear() ? Container()->MimaiYear() : ThisCardYear();
    // What the book keeps of a greeting can be typed, no more.
    for (int i = 0; i < m_years; ++i)
        ::SendDlgItemMessageW(m_hWnd, kFirstComment + i, EM_LIMITTEXT, kMaxMimaiCommentLength, 0);
    BuildKindList();
    return FALSE;
}

// Keeps m_kind if the book still has it, so the list can be made again at any time without losing
// the choice.
void CCardTmplHitokoto::BuildKindList()
{
    m_kinds = ReadMimaiKinds();
    HWND list = ::GetDlgItem(m_hWnd, kKindList);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // Stays -1 when the book has no kinds, which leaves the combo box without a selection.
    int chosen = -1;
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        const std::wstring name(m_kinds[i].name.begin(), m_kinds[i].name.end());
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (m_kinds[i].id == m_kind)
            chosen = static_cast<int>(i);
    }
    // A kind the book no longer has falls back to the first, and that is kept.
    if (chosen < 0 && !m_kinds.empty()) {
        chosen = 0;
        m_kind = m_kinds.front().id;
        StoreCardChoice(CCardChoiceProfile::kGreetingKind, m_kind);
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    // Without a kind there is nothing to file a greeting under, so the fields are disabled. A
    // read-only page keeps its greetings enabled but not editable, so their text can still be
    // selected.
    const bool any = !m_kinds.empty();
    for (int i = 0; i < m_years; ++i) {
        HWND comment = ::GetDlgItem(m_hWnd, kFirstComment + i);
        ::EnableWindow(comment, any);
        ::SendMessageW(comment, EM_SETREADONLY, m_readOnly, 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, kFirstSend + i), any && m_hasMarks && !m_readOnly);
        ::EnableWindow(::GetDlgItem(m_hWnd, kFirstReceive + i), any && m_hasMarks && !m_readOnly);
    }
}

bool CCardTmplHitokoto::LoadRecord(int rid)
{
    // The card holds the year for its other users too; on pages that keep it there, each load
    // passes on the year now shown.
    if (m_keepsYearInCard && Container())
        Container()->SetMimaiYear(m_firstYear);
    // Setting the text of an edit control raises EN_CHANGE; the flag keeps OnCommand from taking
    // that for typing and starting the commit timer.
    m_loading = true;
    bool read = true;
    const bool blank = IsNullRecord(rid);
    for (int i = 0; i < m_years; ++i) {
        const int year = m_firstYear + i;
        // A null record, or a book without kinds, shows these zero marks and an empty greeting and
        // still counts as read.
        ADLT_MIMAI_DATA cell{year, 0, 0};
        std::u16string comment;
        if (!m_kinds.empty() && !blank) {
            // A failed read is remembered but does not end the loop, so the remaining years are
            // still shown and no field keeps the previous record's text.
            if (m_hasMarks && ADL_GetMimaiDataOne(rid, m_kind, year, &cell) != 0)
                read = false;
            if (!ReadMimaiComment(rid, m_kind, year, comment))
                read = false;
        }
        if (m_hasMarks) {
            m_marks[static_cast<size_t>(i)] = cell.send;
            m_marks[static_cast<size_t>(m_years + i)] = cell.receive;
            SetItemControlText(::GetDlgItem(m_hWnd, kFirstSend + i), MimaiMarkText(cell.send));
            SetItemControlText(::GetDlgItem(m_hWnd, kFirstReceive + i), MimaiMarkText(cell.receive));
        }
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstComment + i), comment);
    }
    m_loading = false;
    return read;
}

void CCardTmplHitokoto::Reload()
{
    if (Container())
        LoadRecord(Container()->RecordId());
}

void CCardTmplHitokoto::SetFirstYear(int year)
{
    // Has to come before the year changes: CommitComment works out the year from m_firstYear and
    // would otherwise file the text under the new one.
    CommitPendingNow(PendingItem());
    m_firstYear = year;
    Reload();
}

// A kind the book does not have changes nothing and gives false. A match sets m_kind without
// raising CBN_SELCHANGE, so OnKindChosen does not run and the stored choice stays.
bool CCardTmplHitokoto::ShowKind(int kind)
{
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        if (m_kinds[i].id == kind) {
            m_kind = kind;
            ::SendDlgItemMessageW(m_hWnd, kKindList, CB_SETCURSEL, i, 0);
            return true;
        }
    }
    return false;
}

void CCardTmplHitokoto::OnKindChosen()
{
    const auto chosen = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kKindList, CB_GETCURSEL, 0, 0));
    // With no selection the combo box answers CB_ERR, which is -1.
    if (chosen < 0 || chosen >= static_cast<int>(m_kinds.size()))
        return;
    // A greeting typed for the kind shown belongs to that kind.
    CommitPendingNow(PendingItem());
    m_kind = m_kinds[static_cast<size_t>(chosen)].id;
    StoreCardChoice(CCardChoiceProfile::kGreetingKind, m_kind);
    Reload();
}

// Greetings are not record items, so the timer's commit is split here: greeting ids go to the
// greeting store, others to the base class.
void CCardTmplHitokoto::CommitItem(int item)
{
    if (IsComment(item))
        CommitComment(item);
    else
        CCardChild::CommitItem(item);
}

void CCardTmplHitokoto::CommitComment(int control)
{
    CCardEntryHost* card = Container();
    if (!card || m_kinds.empty() || m_readOnly)
        return;
    const std::u16string text = ItemControlText(::GetDlgItem(m_hWnd, control));
    // Kind, year and text are copied to locals first, so a reload during the write cannot change
    // which greeting is stored.
    const int kind = m_kind;
    // The column is the distance from the first greeting: control 16455 with m_firstYear 2020
    // belongs to 2021.
    const int year = m_firstYear + (control - kFirstComment);
    card->WriteOutsideItems([&](std::int32_t rid) { return WriteMimaiComment(rid, kind, year, text); });
}

void CCardTmplHitokoto::OnMarkClicked(int control)
{
    CCardEntryHost* card = Container();
    if (!card || !card->IsReady() || m_kinds.empty() || m_readOnly)
        return;
    // Receive ids start just past the last possible send id, so one comparison tells them apart.
    // With 3 years, control 16464 is not below 16463 and is a receive mark in column 1: year
    // m_firstYear + 1, slot 3 + 1 = 4.
    const bool send = control < kFirstSend + m_years;
    const int column = control - (send ? kFirstSend : kFirstReceive);
    const int year = m_firstYear + column;
    // The kind shown decides whether the mourning mark takes part in the cycle of marks.
    bool mourning = false;
    for (const MimaiKindInfo& info : m_kinds)
        if (info.id == m_kind)
            mourning = info.acceptsMourning;
    // A reference into m_marks, so the next click goes on from the mark set here.
    int& mark = m_marks[static_cast<size_t>(send ? column : m_years + column)];
    mark = NextMimaiMark(mark, mourning);
    SetItemControlText(::GetDlgItem(m_hWnd, control), MimaiMarkText(mark));
    const int kind = m_kind;
    const int written = mark;
    card->WriteOutsideItems([&](std::int32_t rid) { return WriteMimaiMark(rid, kind, year, send, written); });
}

BOOL CCardTmplHitokoto::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (IsComment(id)) {
        // Counts as typing only when the change comes from the user and the card is ready to
        // write; each further change starts the pause again.
        if (code == EN_CHANGE && !m_loading && !m_readOnly && Container() && Container()->IsReady()) {
            StartCommitTimer(id);
        } else if (code == EN_SETFOCUS) {
            // Remembered because the focus leaves the greeting when the sample button is clicked,
            // and the sentence must still find its way back.
            m_currentComment = id;
            if (Container())
                Container()->KeyboardFollowFocus(::GetDlgItem(m_hWnd, id), id);
            ::EnableWindow(::GetDlgItem(m_hWnd, kSampleSentences), !m_readOnly && !m_kinds.empty());
        } else if (code == EN_KILLFOCUS) {
            CommitPendingNow(id);
            ::PostMessageW(m_hWnd, kMsgCheckSampleFocus, 0, 0);
        }
        return TRUE;
    }
    if (id == kSampleSentences) {
        if (code == BN_CLICKED)
            OpenSampleSentences();
        return TRUE;
    }
    // Pages without marks let these ids pass on to the base class.
    if (m_hasMarks && ((id >= kFirstSend && id < kFirstSend + m_years) ||
                       (id >= kFirstReceive && id < kFirstReceive + m_years))) {
        if (code == BN_CLICKED)
            OnMarkClicked(id);
        return TRUE;
    }
    if (id == kKindList) {
        if (code == CBN_SELCHANGE)
            OnKindChosen();
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

void CCardTmplHitokoto::TakeSampleSentence(const std::u16string& text, bool replace)
{
    HWND comment = ::GetDlgItem(m_hWnd, m_currentComment);
    if (text.empty() || !comment || m_readOnly || m_kinds.empty())
        return;
    std::wstring line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            // A CR LF pair counts as one break, so "A\r\nB" gets a single full-width space, while
            // two LFs in a row give two.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            line += L'\u3000';
        } else {
            line += static_cast<wchar_t>(text[i]);
        }
    }
    if (replace)
        ::SetWindowTextW(comment, line.c_str());
    else
        ::SendMessageW(comment, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    // Starting the timer makes this greeting the pending one, which the next call then writes
    // without waiting for the pause.
    StartCommitTimer(m_currentComment);
    CommitPendingNow(m_currentComment);
}

void CCardTmplHitokoto::OpenSampleSentences()
{
    // What was typed is written before the dialog opens, so a sentence chosen there comes on top
    // of stored text. The dialog is modal, so the page captured by its callback is still there
    // when a sentence is taken.
    CommitPendingNow(PendingItem());
    CSampleSentenceDialog dialog(
        ProgramPartsLibraries(), [this](const std::u16string& text, bool replace) { TakeSampleSentence(text, replace); },
        ::GetDlgItem(m_hWnd, m_currentComment), this);
    dialog.DoModal();
}

LRESULT CCardTmplHitokoto::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgCheckSampleFocus) {
        HWND button = ::GetDlgItem(m_hWnd, kSampleSentences);
        if (button && ::GetFocus() != button)
            ::EnableWindow(button, FALSE);
        return 0;
    }
    // The book's kinds changed: the list is made again and the page reloads.
    if (msg == kMsgEngineEvent && wParam == 5 && m_hWnd) {
        // The list comes first, as the reload reads the greetings of the kind it settles on. The
        // message then goes on to the base class.
        BuildKindList();
        Reload();
    }
    return CCardChild::WindowProc(msg, wParam, lParam);
}
