// The message side's forms: how big the hosted panel is made in a pane.
#include <windows.h>

#include <gtest/gtest.h>

#include "services/panes/PanelForm.h"

namespace {

TEST(PanelFormSize, StretchesToThePaneButNeverBelowTheMinimum) {
    const SIZE bar{17, 17};
    const SIZE minimum{300, 400};
    struct Case {
        const char* name;
        SIZE room;
        SIZE expected;
    } cases[] = {
        {"larger pane: the panel fills it", {500, 600}, {500, 600}},
        {"exactly the minimum: no bars", {300, 400}, {300, 400}},
        {"narrower: minimum width, the height left above the bar", {200, 600}, {300, 583}},
        {"lower: minimum height, the width left beside the bar", {500, 300}, {483, 400}},
        {"both smaller: the minimum", {100, 100}, {300, 400}},
        // A bar in one direction takes room that the other then lacks.
        {"narrower and the bar makes it too low", {200, 410}, {300, 400}},
        {"lower and the bar makes it too narrow", {310, 300}, {300, 400}},
        {"a pane not laid out yet", {0, 0}, {300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SIZE size = PanelFormSize(c.room, minimum, bar);
        EXPECT_EQ(size.cx, c.expected.cx);
        EXPECT_EQ(size.cy, c.expected.cy);
    }
}

}  // namespace
