// The list preview's paging over page parts, its cache of drawn parts, the
// last page found on the way, the title line and the zoom steps.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestText.h"
#include "print/core/ListPreviewPages.h"
#include "print/core/ListPrintTexts.h"

namespace {

// A book that fills `pages` pages of 40 records each; the drawing's handle
// is page * 10 + part.
struct FakeBook {
    // One more than the pages drawn without the last flag: Render reports the end only from the
    // page with this number on, so the paging has to find the end by drawing.
    int pages = 3;
    std::vector<std::string> drawn;  // "page-part from record"
    std::set<std::uintptr_t> live;
    // The returned callback keeps a pointer to this FakeBook, so the book must stay in place and
    // outlive the CListPreviewPages it is handed to. The tests declare the book first for that
    // reason: locals are destroyed in reverse order.
    CListPreviewPages::Render Render()
    {
        return [this](ListPrintState start, int page, int part, CListPreviewPages::Drawn& out) {
            drawn.push_back(std::to_string(page) + "-" + std::to_string(part) + " from " + std::to_string(start.record));
            out.handle = static_cast<std::uintptr_t>(page * 10 + part);
            // The end depends only on where the page starts, not on the part, so parts 1 to 3 of a
            // page all report the same next record. From record 1 the second page starts at 41 and
            // the third at 81.
            out.next = {start.record + 40, 0};
            out.last = page >= pages;
            live.insert(out.handle);
            return 0u;
        };
    }
    CListPreviewPages::Release Release()
    {
        // Erasing from live leaves there just the drawings that were handed out and not yet
        // released, which lets a test count them.
        return [this](std::uintptr_t handle) { live.erase(handle); };
    }
};

std::string Shown(const CListPreviewPages& pages)
{
    return std::to_string(pages.Page()) + "-" + std::to_string(pages.Part());
}

TEST(ListPreviewPages, NextWalksThePartsOfAPageFirst)
{
    FakeBook book;
    CListPreviewPages pages(book.Render(), book.Release());
    pages.Reset(3);
    ASSERT_EQ(pages.GoTo(1, 1), 0u);
    std::vector<std::string> walk{Shown(pages)};
    // Three pages of three parts give nine stops. The loop ends because drawing page 3 sets the
    // last flag; until then CanNext has no end to go by.
    while (pages.CanNext()) {
        ASSERT_EQ(pages.Next(), 0u);
        walk.push_back(Shown(pages));
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"1-1", "1-2", "1-3", "2-1", "2-2", "2-3", "3-1", "3-2", "3-3"}));
    EXPECT_EQ(pages.LastPage(), 3);
    // Each page's parts start from where the page before ended.
    EXPECT_EQ(book.drawn[3], "2-1 from 41");
    EXPECT_EQ(book.drawn[8], "3-3 from 81");
    EXPECT_EQ(pages.Title(), pctest::U("一覧印刷プレビュー  <3 - 3 ページ>"));

    // Back again: nothing is drawn twice.
    const std::size_t drawnBefore = book.drawn.size();
    // Walking back must be served from the cache, so the count of drawings taken before this loop
    // may not grow.
    while (pages.CanPrevious())
        ASSERT_EQ(pages.Previous(), 0u);
    EXPECT_EQ(Shown(pages), "1-1");
    EXPECT_EQ(book.drawn.size(), drawnBefore);
    // The handle of page 1, part 1, is 1 * 10 + 1.
    EXPECT_EQ(pages.Current(), 11u);
}

TEST(ListPreviewPages, NextStaysOnUntilTheLastPageIsKnown)
{
    FakeBook book;
    book.pages = 2;
    CListPreviewPages pages(book.Render(), book.Release());
    pages.Reset(1);
    ASSERT_EQ(pages.GoTo(1, 1), 0u);
    EXPECT_EQ(pages.Title(), pctest::U("一覧印刷プレビュー  <1 ページ>"));
    // Page 1 of 2 was drawn without the last flag, so a further page is assumed. Drawing page 2
    // settles it, and CanNext turns false.
    EXPECT_TRUE(pages.CanNext()) << "the last page is not known yet";
    EXPECT_FALSE(pages.CanPrevious());
    ASSERT_EQ(pages.Next(), 0u);
    EXPECT_EQ(pages.LastPage(), 2);
    EXPECT_FALSE(pages.CanNext());
    EXPECT_EQ(pages.Next(), 0u) << "nothing happens past the end";
    EXPECT_EQ(Shown(pages), "2-1");
}

TEST(ListPreviewPages, RequestsOutsideTheBook)
{
    FakeBook book;
    CListPreviewPages pages(book.Render(), book.Release());
    pages.Reset(2);
    // Numbers below 1 are invalid in themselves, whereas part 3 of a two-part page gives the
    // start-page code. None of these three requests draws anything, as the list of drawings
    // further down shows.
    EXPECT_EQ(pages.GoTo(0, 1), list_print::kInvalid);
    EXPECT_EQ(pages.GoTo(1, 0), list_print::kInvalid);
    EXPECT_EQ(pages.GoTo(1, 3), list_print::kStartPageFailed);
    // A jump draws the pages before it to find where it starts.
    ASSERT_EQ(pages.GoTo(3, 2), 0u);
    // One part is enough to learn where a page ends, so only part 1 of pages 1 and 2 is drawn
    // before the wanted 3-2.
    EXPECT_EQ(book.drawn, (std::vector<std::string>{"1-1 from 1", "2-1 from 41", "3-2 from 81"}));
    EXPECT_EQ(pages.GoTo(4, 1), list_print::kStartPageFailed) << "beyond the last page";
    // A refused request leaves the shown page and part as they were.
    EXPECT_EQ(Shown(pages), "3-2");
}

TEST(ListPreviewPages, ResetFreesEveryDrawing)
{
    FakeBook book;
    CListPreviewPages pages(book.Render(), book.Release());
    pages.Reset(2);
    ASSERT_EQ(pages.GoTo(2, 2), 0u);
    EXPECT_EQ(book.live.size(), 2u) << "1-1 to find the start of page 2, then 2-2";
    // Reset hands the cached drawings to the release callback and forgets the last page, since
    // other settings may paginate differently: -1 stands for an unknown last page and 0 for no
    // current drawing.
    pages.Reset(1);
    EXPECT_TRUE(book.live.empty());
    EXPECT_EQ(pages.LastPage(), -1);
    EXPECT_EQ(pages.Current(), 0u);
    ASSERT_EQ(pages.GoTo(1, 1), 0u);
    EXPECT_EQ(Shown(pages), "1-1") << "a changed setting starts again at page 1";
}

TEST(ListPreviewPages, ZoomSteps)
{
    std::vector<int> up{100};
    // At the end of the scale a step returns its own argument, which is what stops the loop.
    while (CListPreviewPages::ZoomIn(up.back()) != up.back())
        up.push_back(CListPreviewPages::ZoomIn(up.back()));
    EXPECT_EQ(up, (std::vector<int>{100, 150, 200, 250, 300, 400, 500, 600, 800}));
    std::vector<int> down{800};
    while (CListPreviewPages::ZoomOut(down.back()) != down.back())
        down.push_back(CListPreviewPages::ZoomOut(down.back()));
    EXPECT_EQ(down, (std::vector<int>{800, 600, 500, 400, 300, 250, 200, 150, 100}));
    // From the screen's starting zooms and odd ones.
    EXPECT_EQ(CListPreviewPages::ZoomOut(700), 600);
    // 650 lies between the steps 600 and 800 and goes up to the next real step.
    EXPECT_EQ(CListPreviewPages::ZoomIn(650), 800);
    EXPECT_EQ(CListPreviewPages::ZoomOut(350), 250);
}

}  // namespace
