#pragma once
// CPartsSampleTree: the tree and thumbnail grid of a sample page over one
// kind of parts library (the picture screen's illustrations, the background
// screen's backgrounds, the decoration dialog's frame pictures). It opens the kind's library, fills the tree a level
// at a time as categories open, lists the chosen category's thumbnails and
// answers which file a thumbnail stands for. A library that cannot be read
// counts as lost: tree and grid empty, and the next click in their empty
// space tries it again. The page that owns the controls is told through
// Owner what it shows differently.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "card/core/SampleTreePath.h"

class CPartsLibraryManager;
class CQNImageList;
struct PCXP_ITEMDATA;

class CPartsSampleTree {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        // Nodes of the page's own after the library's categories.
        virtual void AddOwnNodes(HWND) {}
        // A node of the page's own was selected (data: its lParam); true
        // when the page took it.
        virtual bool SelectOwnNode(LPARAM) { return false; }
        // The grid was filled or emptied: the buttons follow it.
        virtual void ListChanged() = 0;
        // The library was lost (tree and grid are empty now).
        virtual void LibraryLost() {}
        // A category's thumbnails were listed, the first current.
        virtual void ListFilled() {}
        virtual void Sound(int) {}
    };
    struct Ids {
        int tree, grid, name, libraryMenu;
    };
    static constexpr int kFolderSound = 10;
    static constexpr int kCategorySound = 11;

    CPartsSampleTree(Owner& owner, CPartsLibraryManager* parts, int kind, Ids ids);

    // The page's window, its tree given the sample trees' images; before
    // anything else.
    void Attach(HWND dialog);
    // Opens the kind's current library and shows its name; the library
    // menu is enabled only when there is more than one.
    bool OpenCurrent();
    // The tree again from the library: the categories, the page's own
    // nodes, then down the first children to the first category of
    // pictures, or, given a path, along its indexes as far as they exist.
    void Fill(const SampleTreePath* follow = nullptr);
    // The tree's notifications; false for another control's.
    bool OnNotify(const NMHDR* header);
    // A click in the empty tree or grid, or Enter in the grid, while the
    // library is lost: the library is looked for again; true when the
    // message was taken.
    bool RetryWhileLost(const MSG* msg);
    // A lost library opened again (the name shown).
    void Reopen();
    // The menu of the kind's libraries under its button; the chosen one opened.
    void ChooseFromMenu(UINT firstCommand);
    // The kind's library of the menu's item index opened and shown.
    void ChooseLibrary(int index);
    void MarkLost();
    // Tree and grid emptied, quietly.
    void Clear();

    // The file of the grid's thumbnail (1-based) of the category shown:
    // its picture, or without dataFile its thumbnail; empty (the library
    // lost) when it cannot be had.
    std::wstring ItemFile(int thumbnail, bool dataFile);
    // The parts record of the grid's thumbnail (1-based), or with
    // thumbnail 0 of the category shown; the caller frees it.
    bool ItemRecord(int thumbnail, PCXP_ITEMDATA& record);

    bool IsOpen() const { return m_open; }
    int LibraryCount() const { return m_libraryCount; }
    int Kind() const { return m_kind; }
    std::string LibraryName() const;
    // The path of the category shown, with the current thumbnail's index
    // as its last entry once ItemFile or SetListPosition gave one.
    const SampleTreePath& Path() const { return m_path; }
    // Path entries that name the category shown plus one; 0 without one.
    int ListDepth() const { return m_listDepth; }
    void SetListPosition(int thumbnail);
    HWND Tree() const { return ::GetDlgItem(m_dialog, m_ids.tree); }
    CQNImageList* Grid() const;
    LPARAM SelectedData() const;

private:
    void OnSelChanged(HTREEITEM item);
    void FillList(int depth);
    void FollowPath(const SampleTreePath& follow);
    void FollowFirstChildren();

    Owner& m_owner;
    CPartsLibraryManager* m_parts;
    const int m_kind;
    const Ids m_ids;
    HWND m_dialog = nullptr;
    SampleTreePath m_path{};
    int m_listDepth = 0;
    int m_libraryCount = 0;
    bool m_open = false;
    bool m_suppressTreeNotify = false;
    bool m_expandOnSelect = false;
};
