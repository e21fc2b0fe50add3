#pragma once
// CDecorationSamplePage (2166): the サンプル tab of a frame's picture page.
// The categories of the shipped library of the picture's kind stand in a
// tree, a category's pictures as thumbnails; choosing a thumbnail (a click,
// the arrow keys, Enter or a double click) hands its picture to the owner
// at once. Listing a category chooses nothing. The page comes back where
// it was last in the dialog: the folder, category and thumbnail kept in a
// triple of the owner's.
#include <windows.h>

#include <functional>
#include <string>

#include "card/decoration/AnchoredLayout.h"
#include "card/design/ThumbnailGridLayout.h"
#include "card/format/FormatPage.h"
#include "card/design/PartsSampleTree.h"
#include "controls/color/ControlEvents.h"

class CPartsLibraryManager;

class CDecorationSamplePage : public CFormatPage, private CPartsSampleTree::Owner {
public:
    static constexpr UINT kTemplateId = 2166;
    enum : int { kLibraryName = 6329, kSwitch = 6330, kTree = 6296, kGrid = 6032 };
    static constexpr UINT kFirstLibraryCommand = 10;

    // A sample chosen: its picture, and whether it is one picture over the
    // frame rather than one repeated.
    using Chosen = std::function<void(const std::wstring& path, bool wholeArea)>;
    // last: the folder, category and thumbnail index shown last (-1: none), kept by the owner.
    CDecorationSamplePage(CPartsLibraryManager* parts, int kind, int (&last)[3], Chosen chosen);
    void Refresh() override {}

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override;
    void ListChanged() override {}
    void ListFilled() override;
    // The current thumbnail to the owner.
    void Choose();
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);

    CPartsSampleTree m_tree;
    CThumbnailGridSizer m_sizer;
    CControlEvents m_events;
    CAnchoredLayout m_layout;
    Chosen m_chosen;
    int (&m_last)[3];
    // While the tree follows the place shown last.
    bool m_following = false;
    // While the page itself lists a category, the grid's selection is not a choice.
    bool m_listing = false;
};
