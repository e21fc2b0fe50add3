#pragma once
// The address-list preview's pages: which page part is shown, the parts
// already drawn (each with the state its page ends in, so that the next
// page starts from there), the last page once it has been drawn, paging,
// zoom steps and the title line. The drawings themselves are the caller's
// (a handle per part, freed through the caller's deleter).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "print/core/ListPrintLayout.h"

class CListPreviewPages {
public:
    struct Drawn {
        std::uintptr_t handle = 0;
        ListPrintState next;
        bool last = false;
    };
    // Draws page part (page, part) from start; 0 or a message code.
    using Render = std::function<std::uint32_t(ListPrintState start, int page, int part, Drawn& drawn)>;
    using Release = std::function<void(std::uintptr_t handle)>;

    CListPreviewPages(Render render, Release release) : render_(std::move(render)), release_(std::move(release)) {}
    ~CListPreviewPages() { Reset(); }
    CListPreviewPages(const CListPreviewPages&) = delete;
    CListPreviewPages& operator=(const CListPreviewPages&) = delete;

    // Frees every drawing and forgets the last page; parts: the job's parts.
    void Reset(int parts = 1);
    // The parts across, known once the first page is laid out.
    void SetParts(int parts) { parts_ = parts < 1 ? 1 : parts; }
    std::uint32_t GoTo(int page, int part);
    // The next or previous part, crossing to the next or previous page.
    std::uint32_t Next();
    std::uint32_t Previous();

    int Page() const { return page_; }
    int Part() const { return part_; }
    int Parts() const { return parts_; }
    int LastPage() const { return lastPage_; }
    // The drawing shown, 0 for none.
    std::uintptr_t Current() const;
    bool CanNext() const;
    bool CanPrevious() const { return page_ > 1 || part_ > 1; }
    // "一覧印刷プレビュー  <page - part ページ>", the part only with several.
    std::u16string Title() const;

    // Zoom in percent: 100, 150, ... 300, 400, 500, 600, 800.
    static int ZoomIn(int zoom);
    static int ZoomOut(int zoom);

private:
    struct Entry {
        int page, part;
        Drawn drawn;
    };
    const Entry* Find(int page, int part) const;

    Render render_;
    Release release_;
    std::vector<Entry> entries_;
    int page_ = 0, part_ = 0, parts_ = 1, lastPage_ = -1;
};
