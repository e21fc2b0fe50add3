// What the idle turns make ahead of the other modes' first switches: one
// piece a turn, never the mode shown, a failed piece not tried again, and
// the screens chosen asked anew each turn.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame/ModePreparation.h"

namespace {

using Outcome = IModePreparationHost::Outcome;

// A frame whose bars and panes are made by name ("bar1", "pane3").
class FakeHost : public IModePreparationHost {
public:
    int mode = 0;
    std::map<int, std::vector<int>> panes{{0, {4}}, {1, {3}}, {2, {0, 2}}};
    std::set<std::string> made;
    std::set<std::string> failing;
    std::set<std::string> notNow;  // not to be made at this turn
    std::vector<std::string> asked;  // every making tried, in order

    int CurrentMode() const override { return mode; }
    Outcome PrepareModeBar(int m) override { return Try("bar" + std::to_string(m)); }
    std::vector<int> ModePanes(int m) const override { return panes.at(m); }
    Outcome PreparePane(int id) override { return Try("pane" + std::to_string(id)); }

private:
    Outcome Try(const std::string& piece) {
        if (made.contains(piece))
            return Outcome::kThere;
        asked.push_back(piece);
        if (notNow.contains(piece))
            return Outcome::kNotNow;
        if (failing.contains(piece))
            return Outcome::kFailed;
        made.insert(piece);
        return Outcome::kMade;
    }
};

// Runs turns until one says nothing is left (at most 20): what each turn
// made ("+" between pieces when a turn made more than one), "" for the last.
std::vector<std::string> RunAll(CModePreparation& preparation, FakeHost& host) {
    std::vector<std::string> turns;
    for (int i = 0; i < 20; ++i) {
        const std::set<std::string> before = host.made;
        const bool more = preparation.RunNext(host);
        std::string pieces;
        for (const std::string& name : host.asked)
            if (host.made.contains(name) && !before.contains(name))
                pieces += (pieces.empty() ? "" : "+") + name;
        turns.push_back(pieces);
        if (!more)
            break;
    }
    return turns;
}

TEST(ModePreparation, EachTurnMakesOnePieceOfTheOtherModesCardModesFirst) {
    struct Case {
        const char* label;
        int mode;
        std::vector<std::string> turns;
    };
    const Case cases[] = {
        {"front shown", 0, {"bar1", "pane3", "bar2", "pane0", "pane2", ""}},
        {"back shown", 1, {"bar0", "pane4", "bar2", "pane0", "pane2", ""}},
        {"address book shown", 2, {"bar0", "pane4", "bar1", "pane3", ""}},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.mode = c.mode;
        CModePreparation preparation;
        EXPECT_EQ(RunAll(preparation, host), c.turns) << c.label;
        // Nothing of the mode shown is made: its switch made it already.
        EXPECT_FALSE(host.made.contains("bar" + std::to_string(c.mode))) << c.label;
        for (const int pane : host.panes.at(c.mode))
            EXPECT_FALSE(host.made.contains("pane" + std::to_string(pane))) << c.label << ": " << pane;
        EXPECT_FALSE(preparation.RunNext(host)) << c.label << ": a turn after the end made something";
    }
}

TEST(ModePreparation, NothingIsMadeBeforeAModeStandsAndWhatIsThereIsSkipped) {
    FakeHost host;
    host.mode = -1;
    CModePreparation preparation;
    EXPECT_FALSE(preparation.RunNext(host));
    EXPECT_TRUE(host.asked.empty());

    host.mode = 2;
    host.made = {"bar0", "pane4"};  // the user has been in the front mode
    EXPECT_EQ(RunAll(preparation, host), (std::vector<std::string>{"bar1", "pane3", ""}));
}

TEST(ModePreparation, AFailedPieceIsNotTriedAgainAndDoesNotStopTheRest) {
    FakeHost host;
    host.mode = 0;
    host.failing = {"bar1", "pane2"};
    CModePreparation preparation;
    // A failed piece costs its turn nothing: the same turn goes on to the next.
    EXPECT_EQ(RunAll(preparation, host), (std::vector<std::string>{"pane3", "bar2", "pane0", ""}));
    host.asked.clear();
    // Later idle turns (after other messages) try neither again.
    EXPECT_FALSE(preparation.RunNext(host));
    EXPECT_TRUE(host.asked.empty());
}

TEST(ModePreparation, APieceThatCannotBeMadeNowIsAskedAgainAtALaterTurn) {
    FakeHost host;
    host.mode = 0;
    host.notNow = {"pane3"};  // the user is typing in a field
    CModePreparation preparation;
    EXPECT_EQ(RunAll(preparation, host), (std::vector<std::string>{"bar1", "bar2", "pane0", "pane2", ""}));
    // The field is left: the next idle turn makes it.
    host.notNow.clear();
    EXPECT_TRUE(preparation.RunNext(host));
    EXPECT_TRUE(host.made.contains("pane3"));
    EXPECT_FALSE(preparation.RunNext(host));
}

TEST(ModePreparation, AScreenChosenLaterIsMadeByALaterTurn) {
    FakeHost host;
    host.mode = 0;
    CModePreparation preparation;
    RunAll(preparation, host);
    // The user chose another setting screen for the back mode.
    host.panes[1] = {9};
    EXPECT_TRUE(preparation.RunNext(host));
    EXPECT_TRUE(host.made.contains("pane9"));
    EXPECT_FALSE(preparation.RunNext(host));
}

}  // namespace
