/*
 * Moves through a print preview, drawing a page part the first time it is asked for and reusing it
 * afterwards. GoTo does the work: Next and Previous only choose its target, and Current looks up
 * what it stored. Because a page starts from the state its predecessor ended in, GoTo may draw
 * earlier pages first. Drawings stay in entries_ until Reset releases them, and after Reset a GoTo
 * has to come before Next, which would otherwise ask for page 0 and get kInvalid.
 */
#include "print/core/ListPreviewPages.h"

#include "print/core/ListPrintTexts.h"

void CListPreviewPages::Reset(int parts)
{
    for (const Entry& entry : entries_)
        if (entry.drawn.handle && release_)
            release_(entry.drawn.handle);
    entries_.clear();
    page_ = part_ = 0;
    parts_ = parts < 1 ? 1 : parts;
    lastPage_ = -1;
}

const CListPreviewPages::Entry* CListPreviewPages::Find(int page, int part) const
{
    for (const Entry& entry : entries_)
        if (entry.page == page && entry.part == part)
            return &entry;
    return nullptr;
}

std::uint32_t CListPreviewPages::GoTo(int page, int part)
{
    if (page < 1 || part < 1)
        return list_print::kInvalid;
    if (part > parts_ || (lastPage_ > 0 && page > lastPage_))
        return list_print::kStartPageFailed;
    if (page == page_ && part == part_)
        return 0;
    if (!Find(page, part)) {
        // A page starts where the one before it ended: draw that one first
        // when it has not been shown yet.
        ListPrintState start;
        if (page > 1) {
            const Entry* before = nullptr;
            for (const Entry& entry : entries_)
                if (entry.page == page - 1)
                    before = &entry;
            if (!before) {
                if (const std::uint32_t code = GoTo(page - 1, 1))
                    return code;
                // The call above may have found the end: asked for page 3 of a job whose page 2 is
                // the last, it sets lastPage_ to 2, and page 2 stays shown.
                if (lastPage_ > 0 && page > lastPage_)
                    return list_print::kStartPageFailed;
                before = Find(page - 1, 1);
            }
            start = before->drawn.next;
        }
        Drawn drawn;
        // On failure nothing is stored, so a later call tries the drawing again.
        if (const std::uint32_t code = render_(start, page, part, drawn))
            return code;
        entries_.push_back({page, part, drawn});
        if (drawn.last)
            lastPage_ = page;
    }
    page_ = page;
    part_ = part;
    return 0;
}

std::uint32_t CListPreviewPages::Next()
{
    if (!CanNext())
        return 0;
    return part_ < parts_ ? GoTo(page_, part_ + 1) : GoTo(page_ + 1, 1);
}

std::uint32_t CListPreviewPages::Previous()
{
    if (!CanPrevious())
        return 0;
    return part_ > 1 ? GoTo(page_, part_ - 1) : GoTo(page_ - 1, parts_);
}

std::uintptr_t CListPreviewPages::Current() const
{
    const Entry* entry = Find(page_, part_);
    return entry ? entry->drawn.handle : 0;
}

bool CListPreviewPages::CanNext() const
{
    // While the last page is unknown a further page is assumed, and GoTo finds out.
    return part_ < parts_ || lastPage_ < 0 || page_ < lastPage_;
}

std::u16string CListPreviewPages::Title() const
{
    auto number = [](int value) {
        std::u16string text;
        do {
            text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
            value /= 10;
        } while (value > 0);
        return text;
    };
    std::u16string title = u"一覧印刷プレビュー  <" + number(page_);
    if (parts_ > 1)
        title += u" - " + number(part_);
    return title + u" ページ>";
}

int CListPreviewPages::ZoomIn(int zoom)
{
    if (zoom < 300)
        return zoom + 50;
    if (zoom < 600)
        return zoom + 100;
    return 800;
}

int CListPreviewPages::ZoomOut(int zoom)
{
    // The tests mirror ZoomIn where the step changes: 300 goes up to 400 but down to 250, 600 up
    // to 800 but down to 500.
    if (zoom > 600)
        return 600;
    if (zoom > 300)
        return zoom - 100;
    if (zoom > 100)
        return zoom - 50;
    return 100;
}
