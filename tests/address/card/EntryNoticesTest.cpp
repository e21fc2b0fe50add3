// What the card's pages do with the entry helper's notices: a candidate
// the place-name popup is still narrowing down is written only when the
// popup closes, in one step; a finished candidate, and any name, is written
// after the usual pause.
#include <string>

#include "CardTestFixture.h"
#include "address/assist/EntryHelper.h"

namespace {

using namespace cardtest;

class EntryNoticesTest : public CardTest {};

TEST_F(EntryNoticesTest, APlaceStillBeingChosenIsWrittenWhenThePopupCloses)
{
    const struct {
        int item;
        const wchar_t* text;
        int flag;
        bool writtenAfterPause;
    } rows[] = {
        {kHomeLine1, L"三重県", 0, false},
        {kHomeLine1, L"三重県四日市市", 1, true},
        {14, L"𠮷田　翔太", 0, true},
    };
    MakeCard();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item * 10 + row.flag);
        HWND field = Control(row.item);
        ASSERT_NE(field, nullptr);
        const std::u16string before = Stored(first_, row.item);
        ::SetFocus(field);
        ::SetWindowTextW(field, row.text);  // the popup's text, put in at the caret
        const std::wstring wide(row.text);
        CandidateChoice choice{row.item, std::u16string(wide.begin(), wide.end()), u"", row.flag};
        ::SendMessageW(::GetParent(field), kMsgEntryHelper, kEntryInserted, reinterpret_cast<LPARAM>(&choice));
        pctest::PumpFor(800);
        const std::u16string typed(wide.begin(), wide.end());
        EXPECT_EQ(Stored(first_, row.item), row.writtenAfterPause ? typed : before);
        ::SendMessageW(::GetParent(field), kMsgEntryHelper, kEntryClosed, row.item);
        pctest::PumpPending();
        EXPECT_EQ(Stored(first_, row.item), typed);
        EXPECT_FALSE(card_->IsCommitDeferred());
    }
}

}  // namespace
