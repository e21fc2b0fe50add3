// A paste into the text screen's box goes in whole or not at all: the box
// itself would cut it at its limit and drop the rest unseen.
#include <gtest/gtest.h>

#include <string>

#include "card/message/PasteLimit.h"

namespace {

struct Box {
    std::u16string text;
    std::size_t selectionStart = 0, selectionEnd = 0;
};

CQxEditCore Made(const Box& box) {
    CQxEditCore core;
    core.SetMultiLine(true);
    core.SetMaxLength(65535);
    core.SetText(box.text.c_str());
    core.MoveCaret(box.selectionStart, false);
    core.MoveCaret(box.selectionEnd, true);
    return core;
}

TEST(PasteLimit, APasteFitsWhenWhatTheBoxWouldHoldStaysWithinTheLimit) {
    const std::u16string greeting = u"謹賀新年\r\n旧年中は大変お世話になりました。";  // 22 units
    struct Case {
        const char* name;
        Box box;
        std::u16string pasted;
        int limit;
        bool fits;
    } cases[] = {
        {"into an empty box, exactly the limit", {}, std::u16string(8000, u'賀'), 8000, true},
        {"into an empty box, one over", {}, std::u16string(8001, u'賀'), 8000, false},
        {"after the greeting, up to the limit", {greeting, 22, 22}, std::u16string(7978, u'寿'), 8000, true},
        {"after the greeting, one over", {greeting, 22, 22}, std::u16string(7979, u'寿'), 8000, false},
        // The selection is replaced: its units come free.
        {"over the selected greeting", {greeting, 0, 22}, std::u16string(8000, u'寿'), 8000, true},
        // A line break counts two units, as the box counts it.
        {"line breaks count twice", {u"", 0, 0}, u"令和\r\n九年", 5, false},
        {"line breaks within the limit", {u"", 0, 0}, u"令和\r\n九年", 6, true},
        // Control characters never go in, so they take no room.
        {"control characters take no room", {u"", 0, 0}, u"元\x01\x02旦", 2, true},
        // A pair is one character but two units.
        {"a surrogate pair counts two units", {u"田", 1, 1}, u"𠮷", 2, false},
        {"a surrogate pair within the limit", {u"田", 1, 1}, u"𠮷", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PasteFits(Made(c.box), c.pasted, c.limit), c.fits);
    }
}

}  // namespace
