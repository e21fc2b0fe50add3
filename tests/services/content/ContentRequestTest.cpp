// Content requests from the command line: parsing, the two phases and what
// they do to the main frame, and refusals that change nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame/ContentRequest.h"

namespace {

// Records each call a content request makes on its target as a line of text, so a test can compare
// the whole sequence, order included, with an expected list. GetMode answers from mode, which a
// test sets to play the frame's current mode. ParseCases checks the parser alone, while PhaseCases
// hands text and a phase to HandleContentRequest and compares both the result and the log.
class RecordingTarget : public IContentRequestTarget {
public:
    int mode = 3;
    std::vector<std::string> calls;
    ContentRequest told;
    int GetMode() const override { return mode; }
    void SetRequestedStartMode(int m) override { calls.push_back("start " + std::to_string(m)); }
    void SetSettingScreen(int m, UINT command) override {
        calls.push_back("screen " + std::to_string(m) + "=" + std::to_string(command));
    }
    void SendCommand(UINT command) override { calls.push_back("send " + std::to_string(command)); }
    void Broadcast(const ContentRequest& request) override {
        calls.push_back("tell");
        told = request;
    }
};

TEST(ContentRequestTest, ParseCases) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;
        int count;
    };
    // count covers the first number too, so "sample,0,12" gives 2. At least two numbers are
    // needed, which is why "single,0" fails, while an empty name or a negative number passes.
    const Case cases[] = {
        {"sample,0,12", true, "sample", 2},
        {"x,5,1,2,3,4,5,6,7,8,9,10,11", true, "x", 10},  // at most ten are used
        {",7,-3", true, "", 2},
        {"single,0", false, "", 0},
        {"noNumbers", false, "", 0},
        {"bad,0,1x", false, "", 0},
        {"empty,0,,1", false, "", 0},
        {"huge,0,99999999999", false, "", 0},
    };
    for (const Case& c : cases) {
        ContentRequest request;
        EXPECT_EQ(c.ok, ParseContentRequest(c.text, request)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.name, request.name) << c.text;
            EXPECT_EQ(c.count, request.count) << c.text;
        }
    }
    ContentRequest request;
    ASSERT_TRUE(ParseContentRequest("x,5,1,2,3,4,5,6,7,8,9,10,11", request));
    // numbers[0] holds the 5, so the tenth and last number kept is 9; the 10 and 11 are dropped.
    EXPECT_EQ(9, request.numbers[9]);
    EXPECT_FALSE(ParseContentRequest(nullptr, request));
}

TEST(ContentRequestTest, PhaseCases) {
    struct Case {
        const char* text;
        int phase;
        int frameMode;
        DWORD result;
        std::vector<std::string> calls;
    };
    // A first number of 0 leads to mode 1 and command 32793; 5, 6 and 7 lead to mode 0 and 32792;
    // 4 is refused. Phase 0 sets the start mode and the screen. Phase 1 sends the command itself
    // if the frame is already in that mode; otherwise it sets the screen first and sends 32902 for
    // mode 1 or 32901 for mode 0.
    const Case cases[] = {
        {"a,0,1", 0, 3, 0, {"start 1", "screen 1=32793", "tell"}},
        {"a,5,1", 0, 3, 0, {"start 0", "screen 0=32792", "tell"}},
        {"a,0,1", 1, 1, 0, {"send 32793", "tell"}},
        {"a,0,1", 1, 0, 0, {"screen 1=32793", "send 32902", "tell"}},
        {"a,7,1", 1, 0, 0, {"send 32792", "tell"}},
        {"a,6,1", 1, 2, 0, {"screen 0=32792", "send 32901", "tell"}},
        {"a,4,1", 0, 3, kContentRequestRefused, {}},
        {"a,0", 1, 1, kContentRequestRefused, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " phase " + std::to_string(c.phase));
        RecordingTarget target;
        target.mode = c.frameMode;
        EXPECT_EQ(c.result, HandleContentRequest(&target, c.text, c.phase));
        EXPECT_EQ(c.calls, target.calls);
    }
    EXPECT_EQ(kContentRequestRefused, HandleContentRequest(nullptr, "a,0,1", 0));
}

// Without a main frame the request is refused.
TEST(ContentRequestTest, NoMainFrameRefuses) { EXPECT_EQ(kContentRequestRefused, HandleContentRequest("a,0,1", 1)); }

}  // namespace
