/*
 * Turns the ready-made filter commands into calls of the address-book engine. Run looks the id up
 * in two tables and then in a switch. A filter closes open edits, settles how to combine with an
 * active filter and what its parameters are, and passes the engine call to RunFilter, which wraps
 * it in undo mode, a window lock and a refresh of the panes. A cancelled question or an unusable
 * date or cell ends the command before RunFilter.
 */
#include "app/commands/QuickFilterCommands.h"
#include "uilib/dialog/QxMessageBox.h"
#include "services/records/RecordItems.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "commands/CommandIds.h"
#include "misc/core/Calendar.h"
#include "runtime/core/SprArray.h"

namespace {

constexpr DWORD kAskCombine = 0x0F801085;
constexpr DWORD kBadDate = 0x01010001;
constexpr int kItemNewYear = 164, kItemSummer = 165;
constexpr int kSent = 1, kReceived = 2;

bool ValidYear(int year) { return year >= 100 && year <= 9999; }

// Paints what waits to be painted, so that the list is drawn before the
// engine works.
void UpdatePendingPaints()
{
    MSG msg;
    // The message is peeked at and not removed: UpdateWindow paints the window, which validates it
    // and so ends the message. A message without a window stops the loop, as there is nothing to
    // update for it.
    while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) && msg.hwnd)
        ::UpdateWindow(msg.hwnd);
}

struct MarkFilterCommand {
    UINT id;
    int item, position;
};
constexpr MarkFilterCommand kMarkFilters[] = {
    {ID_自宅宛抽出, kItemAddresseeTab, 1},        {ID_会社宛抽出, kItemAddresseeTab, 2},
    {ID_おもてを印刷済みの人, kItemFrontPrinted, 1}, {ID_おもてを印刷していない人, kItemFrontPrinted, 2},
    {ID_うらを印刷済みの人, kItemBackPrinted, 1},    {ID_うらを印刷していない人, kItemBackPrinted, 2},
};

struct SendRecvFilterCommand {
    UINT id;
    int item, side;
    bool lastYear;
};
constexpr SendRecvFilterCommand kSendRecvFilters[] = {
    {ID_今年年賀状をもらった人, kItemNewYear, kReceived, false},
    {ID_今年年賀状を送った人, kItemNewYear, kSent, false},
    {ID_昨年暑中見舞いをもらった人, kItemSummer, kReceived, true},
    {ID_昨年暑中見舞いを送った人, kItemSummer, kSent, true},
};

}  // namespace

bool BirthdayFilterEnd(const FilterDate& today, FilterDate& end)
{
    if (!ValidYear(today.year) || today.month < 1 || today.month > 12 || today.day < 1 || today.day > 31)
        return false;
    // December rolls over into January of the next year, and the day is cut to the length of the
    // new month: 31 December 2023 gives 31 January 2024, and 31 January 2023 gives 28 February
    // 2023.
    end.year = today.month == 12 ? today.year + 1 : today.year;
    end.month = today.month == 12 ? 1 : today.month + 1;
    end.day = std::min(today.day, qn::misc::DaysInMonth(end.year, end.month));
    return true;
}

FilterDate CQuickFilterCommands::LocalToday()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

bool CQuickFilterCommands::Run(UINT id)
{
    for (const MarkFilterCommand& c : kMarkFilters) {
        if (c.id == id) {
            MarkFilter(c.item, c.position);
            return true;
        }
    }
    for (const SendRecvFilterCommand& c : kSendRecvFilters) {
        if (c.id == id) {
            SendRecvFilter(c.item, c.side, c.lastYear);
            return true;
        }
    }
    switch (id) {
    case ID_誕生日が1ヶ月以内の人: BirthdayFilter(); return true;
    case ID_カーソル位置のデータで絞り込み: CursorFilter(1); return true;
    case ID_カーソル位置のデータ以外: CursorFilter(2); return true;
    case ID_条件絞り込み解除:
    case ID_絞り込み解除: ClearFilter(); return true;
    default: return false;
    }
}

int CQuickFilterCommands::AskCombineMode()
{
    // With no filter in force there is nothing to combine with, so mode 1 is taken without a
    // question.
    if (ADL_GetAbstractStatus(0, 1, 0) == 0)
        return 1;
    const int answer = m_ui.Ask(kAskCombine);
    if (answer == kAnswerCancel)
        return 0;
    UpdatePendingPaints();
    return answer == kAnswerNo ? 2 : 1;
}

template <typename Filter>
void CQuickFilterCommands::RunFilter(bool addresseeOrder, Filter filter)
{
    if (addresseeOrder)
        ADL_StartUndoMode();
    m_ui.ClearCardFollow();
    // There may be no active window; then both the lock and its release are skipped. The release
    // comes last, so that the refreshed panes appear in one go.
    HWND locked = ::GetActiveWindow();
    if (locked)
        ::LockWindowUpdate(locked);
    if (!addresseeOrder)
        ADL_StartUndoMode();
    // A failure is shown but does not end the function: the undo mode and the lock still have to
    // be closed below.
    if (filter() == -1)
        ShowEngineError(m_ui);
    m_ui.RefreshAllPanes(1, 0);
    ADL_EndUndoMode();
    if (locked)
        ::LockWindowUpdate(nullptr);
}

void CQuickFilterCommands::MarkFilter(int item, int position)
{
    m_ui.FinishPendingEdits();
    const int mode = AskCombineMode();
    if (mode == 0)
        return;
    // The filter runs before RunFilter returns, so the references to these locals stay valid. The
    // addressee tab alone asks for the other order of undo mode and card-follow flag.
    RunFilter(item == kItemAddresseeTab, [&] {
        return ADL_ExeUserAbstractMark(FilterMap().Int(1, item).Int(2, mode).Int(3, position).Int(4, 1).Data());
    });
}

void CQuickFilterCommands::SendRecvFilter(int item, int side, bool lastYear)
{
    m_ui.FinishPendingEdits();
    const int mode = AskCombineMode();
    if (mode == 0)
        return;
    const FilterDate today = m_today();
    if (!ValidYear(today.year)) {
        m_ui.ShowError(kBadDate);
        return;
    }
    // With a clock in 2024 the two summer greeting commands filter on 2023, the New Year ones on
    // 2024.
    const int year = lastYear ? today.year - 1 : today.year;
    RunFilter(false, [&] {
        return ADL_ExeUserAbstractMimai(
            FilterMap().Int(1, item).Int(2, mode).Int(3, side).Int(4, item == kItemNewYear ? 6 : 1).Int(5, year).Data());
    });
}

void CQuickFilterCommands::BirthdayFilter()
{
    m_ui.FinishPendingEdits();
    const int mode = AskCombineMode();
    if (mode == 0)
        return;
    const FilterDate today = m_today();
    FilterDate end;
    if (!BirthdayFilterEnd(today, end)) {
        m_ui.ShowError(kBadDate);
        return;
    }
    RunFilter(false, [&] {
        return ADL_ExeUserAbstractDate(
            FilterMap().Int(1, kItemBirthday).Int(2, mode).Int(3, 3).Int(4, 2).Date(5, today).Date(8, end).Data());
    });
}

void CQuickFilterCommands::CursorFilter(int sense)
{
    m_ui.FinishPendingEdits();
    CSprData cell;
    if (ADL_GetRecordItemNow(cell) == -1)
        return;
    const int item = IntOf(cell, 1);
    const int record = IntOf(cell, 22);
    CSprData kindValue;
    if (ADL_GetMandataOne(2, item, 2, kindValue) == -1)
        return;
    const int kind = IntOf(kindValue, 0);
    // Asked once the cell and its kind have been read, so that the user is not questioned for a
    // cell that cannot be used.
    const int mode = AskCombineMode();
    if (mode == 0)
        return;
    // sense is 1 for records like the cell and 2 for the others; this call takes it as a flag of 0
    // or 1.
    auto exists = [&] { return ADL_ExeExistAbstract(2, item, sense == 2 ? 1 : 0, mode); };
    auto text = [&](const std::u16string& value, int match) {
        RunFilter(false, [&] {
            return ADL_ExeUserAbstractString(FilterMap().Int(1, item).Int(2, mode).Text(3, value).Int(4, match).Data());
        });
    };

    if (kind == kKindMark) {
        CSprData stored, marks;
        ADL_GetRecordItem(record, 2, item, stored);
        if (ADL_GetMarkArray(2, item, marks) < 0)
            return;
        // The mark filter takes the mark's place in the item's list, counted from 1: with the
        // names A, B and C, a cell holding B gives 2. A stored text outside the list has no place,
        // and the command ends without filtering.
        const std::vector<std::u16string> names = TextsOf(marks);
        const auto at = std::find(names.begin(), names.end(), TextOf(stored, 0));
        if (at == names.end())
            return;
        const int position = static_cast<int>(at - names.begin()) + 1;
        RunFilter(false, [&] {
            return ADL_ExeUserAbstractMark(FilterMap().Int(1, item).Int(2, mode).Int(3, position).Int(4, sense).Data());
        });
        return;
    }
    // When field 24 is absent or nil, the stored text is read in its place, except for dates and
    // numbers.
    const CSprData* own = cell.Find(24);
    const bool hasValue = own && !own->Deref().IsNil();
    std::u16string value = TextOf(cell, 24);
    if (!hasValue) {
        CSprData stored;
        if (kind != kKindDate && kind != kKindNumber && ADL_GetRecordItem(record, 2, item, stored))
            value = TextOf(stored, 0);
    }
    // There is no text to compare with, so the existence filter is run in place of a text match.
    if (value.empty()) {
        RunFilter(false, exists);
        return;
    }
    // A true date value is filtered as a range that begins and ends on the same day. With sense 2,
    // or when the field is not tagged as a date, the text match below is used.
    if (kind == kKindDate && sense == 1 && own->Deref().Tag() == qn::spr::kTagDate) {
        const auto packed = static_cast<std::uint32_t>(own->Deref().u.l);
        const FilterDate day{qn::spr::DateYear(packed), qn::spr::DateMonth(packed), qn::spr::DateDay(packed)};
        RunFilter(false, [&] {
            return ADL_ExeUserAbstractDate(
                FilterMap().Int(1, item).Int(2, mode).Int(3, 7).Int(4, 1).Date(5, day).Date(8, day).Data());
        });
        return;
    }
    // Dates and numbers are "not equal" by a leading "<>" on an exact match.
    if ((kind == kKindDate || kind == kKindNumber) && sense == 2)
        text(u"<>" + value, 3);
    else
        text(value, sense == 1 ? 3 : 4);
}

void CQuickFilterCommands::ClearFilter()
{
    m_ui.FinishPendingEdits();
    RunFilter(false, [] { return ADL_ClsUserAbstract(); });
}
