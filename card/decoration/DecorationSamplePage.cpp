/*
 * Connects a tree of sample categories with a thumbnail grid and reports the chosen picture
 * through a callback. Window notifications reach the tree through the subclass procedure, while
 * grid events reach Choose through the listener. Both paths share m_listing, which is raised while
 * the page fills its own lists so that selections made then are not taken as choices. OnInit
 * reopens the place held in the owner's triple, and OnDestroy writes the current one back.
 */
#include "card/decoration/DecorationSamplePage.h"

#include <commctrl.h>

#include <utility>

#include "card/core/PatternSize.h"
#include "controls/list/ListControls.h"
#include "controls/list/QNImageList.h"
#include "services/content/PartsLibraryManager.h"

namespace {

constexpr UINT_PTR kSamplesSubclass = 2166;

}  // namespace

CDecorationSamplePage::CDecorationSamplePage(CPartsLibraryManager* parts, int kind, int (&last)[3], Chosen chosen)
    : CFormatPage(kTemplateId), m_tree(*this, parts, kind, {kTree, kGrid, kLibraryName, kSwitch}),
      m_sizer(1, kBackgroundSampleGridRule),
      m_events([this](int id, long event) {
          // Arrow keys and clicks arrive as selections, so both events lead to Choose. While a
          // listing runs the event still counts as handled but chooses nothing.
          if (id != kGrid || (event != CQNImageList::kEventSelect && event != CQNImageList::kEventChoose))
              return false;
          if (!m_listing)
              Choose();
          return true;
      }),
      m_chosen(std::move(chosen)), m_last(last) {
    InstallListControls();
}

void CDecorationSamplePage::OnInit() {
    ::SetWindowSubclass(m_window, &Proc, kSamplesSubclass, reinterpret_cast<DWORD_PTR>(this));
    m_events.Listen(m_window);
    m_layout.Attach(m_window,
                    {{kLibraryName, CAnchoredLayout::kGrowX}, {kSwitch, CAnchoredLayout::kMoveX},
                     {kTree, CAnchoredLayout::kGrowY}, {kGrid, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}},
                    [this] { m_sizer.LayOut(CQNImageList::FromDialogItem(m_window, kGrid)); });
    m_tree.Attach(m_window);
    m_listing = true;
    m_tree.OpenCurrent();
    m_sizer.LayOut(CQNImageList::FromDialogItem(m_window, kGrid));
    SampleTreePath last{};
    // Entry 0 is the library kind and the remembered triple follows it: {2, 0, 5} becomes kind, 2,
    // 0, 5. Entries past those stay -1.
    last.fill(-1);
    last[0] = m_tree.Kind();
    for (std::size_t i = 0; i < 3; ++i)
        last[i + 1] = m_last[i];
    // A negative folder means nothing is remembered, and the tree is filled without a path. The
    // flag holds for this one Fill, so a category opened later does not jump to the old thumbnail.
    m_following = m_last[0] >= 0;
    m_tree.Fill(m_following ? &last : nullptr);
    m_following = false;
    m_listing = false;
}

void CDecorationSamplePage::OnDestroy() {
    m_events.Release();
    // With the list less than two levels deep there is no category to remember, and the owner's
    // triple keeps its earlier place.
    if (m_tree.ListDepth() >= 2) {
        const SampleTreePath& path = m_tree.Path();
        for (std::size_t i = 0; i < 3; ++i)
            m_last[i] = path[i + 1];
    }
}

void CDecorationSamplePage::ListFilled() {
    CQNImageList* grid = CQNImageList::FromDialogItem(m_window, kGrid);
    if (!grid)
        return;
    // Back at the thumbnail shown last; otherwise none is current, so that a
    // click on any of them chooses it.
    const int depth = m_tree.ListDepth();
    // The remembered index counts from 0 and the grid from 1, so 5 selects thumbnail 6. A
    // remembered -1 gives 0, which the range check below turns into no selection, as it does an
    // index past the end of the grid.
    const int shown = m_following && depth == 4 ? m_last[2] + 1 : 0;
    if (shown >= 1 && shown <= grid->GetCount()) {
        grid->AccessSetCurSel(shown);
        grid->AccessSetTopIndex(shown);
        m_tree.SetListPosition(shown);
    } else {
        grid->AccessSetCurSel(0);
    }
}

void CDecorationSamplePage::Choose() {
    CQNImageList* grid = CQNImageList::FromDialogItem(m_window, kGrid);
    const int current = grid ? grid->AccessCurSel() : 0;
    if (current < 1 || !m_tree.IsOpen())
        return;
    const std::wstring path = m_tree.ItemFile(current, true);
    if (path.empty())
        return;
    // Both records start zeroed because both are freed below, even when the category was never
    // read.
    PCXP_ITEMDATA sample{}, category{};
    const bool read = m_tree.ItemRecord(current, sample);
    const bool categoryRead = read && m_tree.ItemRecord(0, category);
    // A sample whose record cannot be read counts as one whole picture. If only the category
    // fails, its flags count as 0 and the sample's own flags decide.
    const bool whole = !read || background::IsPlainSample(sample.flags, categoryRead ? category.flags : 0);
    CPartsLibraryManager::FreeItemData(sample);
    CPartsLibraryManager::FreeItemData(category);
    if (m_chosen)
        m_chosen(path, whole);
}

void CDecorationSamplePage::OnCommand(int id, int code) {
    if (id == kSwitch && code == BN_CLICKED) {
        m_listing = true;
        m_tree.ChooseFromMenu(kFirstLibraryCommand);
        m_listing = false;
    }
}

LRESULT CALLBACK CDecorationSamplePage::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
    auto* page = reinterpret_cast<CDecorationSamplePage*>(self);
    if (message == WM_NOTIFY) {
        // The earlier value is put back instead of false, because a notification can arrive while
        // OnInit or OnCommand is itself listing. Clearing the flag here would let the rest of that
        // listing choose a picture.
        const bool listing = page->m_listing;
        page->m_listing = true;
        const bool taken = page->m_tree.OnNotify(reinterpret_cast<const NMHDR*>(lParam));
        page->m_listing = listing;
        if (taken)
            return 0;
    }
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(window, &Proc, kSamplesSubclass);
    return ::DefSubclassProc(window, message, wParam, lParam);
}
