// The margin questions before the print dialog: which question comes, and
// what each answer does to the print and to the active card's margins.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "print/core/MarginQuestions.h"

namespace margin_questions_test {

using namespace margin_questions;

// QuestionRun also answers kClosed once its list has run out, so a question that a case did not
// foresee ends as a closed box and still stands in asked.
constexpr int kYes = 5, kNo = 6, kCancel = 4, kClosed = -1;

// A record of what the questions did.
struct QuestionRun {
    // Used up from the front, one answer for each question.
    std::deque<int> answers;
    // Codes in the order they came, repeats kept: two back cards with margins leave two equal
    // entries.
    std::vector<std::uint32_t> asked;
    int quickSettings = 0;
    int cleared = 0;

    // Runs the function under test with a host whose three callbacks write into this object.
    // Nothing is reset here, so a second call on the same run would add to the first one's counts.
    bool Confirm(const MarginQuestionCase& facts)
    {
        MarginQuestionHost host;
        host.ask = [this](std::uint32_t code) {
            asked.push_back(code);
            // The front is read before it is popped, and neither is done on an empty deque, where
            // both are undefined.
            const int answer = answers.empty() ? kClosed : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        host.openPrinterQuickSettings = [this] { ++quickSettings; };
        host.clearActiveMargins = [this] { ++cleared; };
        return ConfirmMarginsBeforePrint(facts, host);
    }
};

const CardMargins kNone{};
const CardMargins kFiveMm{500, 500, 500, 500};
// One side that is not zero must be enough to bring the question.
const CardMargins kBottomOnly{0, 0, 0, 300};  // a flap margin at the foot

struct MarginCase {
    const char* name;
    // Filled by position: printer set, front design, every back card, the margins of the backs
    // (nullopt for one that cannot be read), then the active card's margins.
    MarginQuestionCase facts;
    std::deque<int> answers;
    // What ConfirmMarginsBeforePrint must return: true goes on to print.
    bool prints;
    std::vector<std::uint32_t> asked;
    int quickSettings;
    int cleared;
};

TEST(MarginQuestions, EachRoadAsksItsQuestionAndFollowsTheAnswer)
{
    // The rows also fix which fact wins. With the first flag false nothing is asked, even for a
    // front design. With the second true the printer settings are offered although the third is
    // true as well. With the third true the active card's margins do not count: kNone backs with a
    // kFiveMm active card ask nothing. Three backs of kFiveMm, kNone and kBottomOnly ask twice, as
    // the middle one is passed over, and a nullopt back returns false without a question.
    const MarginCase cases[] = {
        // The printer is not set as the questions are about: nothing asked.
        {"printer not set, margins set", {false, false, false, {kFiveMm}, kFiveMm}, {}, true, {}, 0, 0},
        {"printer not set, front design", {false, true, true, {}, kNone}, {}, true, {}, 0, 0},
        // Front design: the printer's settings are offered whatever the margins.
        {"front design, yes opens settings", {true, true, false, {}, kNone}, {kYes}, false,
         {kOfferPrinterSettings}, 1, 0},
        {"front design, no prints", {true, true, true, {kFiveMm}, kFiveMm}, {kNo}, true,
         {kOfferPrinterSettings}, 0, 0},
        {"front design, closed prints", {true, true, false, {}, kFiveMm}, {kClosed}, true,
         {kOfferPrinterSettings}, 0, 0},
        // Every back card: asked once per card with margins.
        {"backs without margins", {true, false, true, {kNone, kNone}, kFiveMm}, {}, true, {}, 0, 0},
        {"two backs with margins, yes twice", {true, false, true, {kFiveMm, kNone, kBottomOnly}, kNone},
         {kYes, kYes}, true, {kBackHasMargins, kBackHasMargins}, 0, 0},
        {"second back refused", {true, false, true, {kFiveMm, kBottomOnly}, kNone}, {kYes, kNo}, false,
         {kBackHasMargins, kBackHasMargins}, 0, 0},
        {"back question closed", {true, false, true, {kBottomOnly}, kNone}, {kClosed}, false,
         {kBackHasMargins}, 0, 0},
        {"unreadable back stops", {true, false, true, {kNone, std::nullopt}, kNone}, {}, false, {}, 0, 0},
        {"no back cards", {true, false, true, {}, kFiveMm}, {}, true, {}, 0, 0},
        // The active card: yes clears its margins, no prints with them.
        {"active without margins", {true, false, false, {kFiveMm}, kNone}, {}, true, {}, 0, 0},
        {"active, yes clears", {true, false, false, {}, kFiveMm}, {kYes}, true, {kActiveHasMargins}, 0, 1},
        {"active, no keeps margins", {true, false, false, {}, kBottomOnly}, {kNo}, true, {kActiveHasMargins},
         0, 0},
        {"active, cancel stops", {true, false, false, {}, kFiveMm}, {kCancel}, false, {kActiveHasMargins}, 0,
         0},
        {"active, closed stops", {true, false, false, {}, kFiveMm}, {kClosed}, false, {kActiveHasMargins}, 0,
         0},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each row, as answers, codes and counts would otherwise carry over.
        QuestionRun run;
        run.answers = c.answers;
        EXPECT_EQ(run.Confirm(c.facts), c.prints);
        // Compares number, order and codes, so a question too many fails even where the answer
        // would have led to the same result.
        EXPECT_EQ(run.asked, c.asked);
        EXPECT_EQ(run.quickSettings, c.quickSettings);
        EXPECT_EQ(run.cleared, c.cleared);
    }
}

TEST(MarginQuestions, BorderlessPrintingOfACardWithMarginsAsksWhetherToClearThem)
{
    struct Case {
        const char* what;
        bool borderless, margins;
        int answer;  // kClosed when nothing should be asked
        bool asked;
        // 0 goes on to print, 2 stays in the dialog.
        int result;
        bool clear;
    };
    // The three rows without a question hold kYes on purpose of effect: were one asked after all,
    // the yes would set clear and the row would fail on that too.
    const Case cases[] = {
        {"borderless with margins, はい: clear and go on", true, true, kYes, true, 0, true},
        {"borderless with margins, いいえ: go on keeping them", true, true, kNo, true, 0, false},
        {"borderless with margins, キャンセル: stay in the dialog", true, true, kCancel, true, 2, false},
        {"borderless with margins, closed: stay in the dialog", true, true, kClosed, true, 2, false},
        {"borderless without margins: nothing asked", true, false, kYes, false, 0, false},
        {"margins without borderless: nothing asked", false, true, kYes, false, 0, false},
        {"neither: nothing asked", false, false, kYes, false, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> asked;
        // Starting from the opposite of what is expected makes a row fail if the function leaves
        // clear untouched. The row that expects true starts at false.
        bool clear = !c.clear;  // overwritten on every road
        const int result = ConfirmBorderlessMargins(c.borderless, c.margins, [&](std::uint32_t code) {
            asked.push_back(code);
            return c.answer;
        }, clear);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(clear, c.clear) << c.what;
        EXPECT_EQ(asked, c.asked ? std::vector<std::uint32_t>{kBorderlessWithMargins} : std::vector<std::uint32_t>{})
            << c.what;
    }
}

}  // namespace margin_questions_test
