#pragma once
// CBookListDlg: what the editors of the book's own lists share (groups,
// send/receive kinds, address types): a list box of names, the buttons
// 追加/変更/削除 that follow the chosen line, the Delete key, and the name
// entry run for an addition or a change.
#include <windows.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CNameEntryDlg;

class CBookListDlg : public CQxDialog {
public:
    static constexpr int kAdd = 12013;
    static constexpr int kChange = 12014;
    static constexpr int kDelete = 12015;
    static constexpr DWORD kAskDeleteEntry = 0x0F801117;
    static constexpr DWORD kListError = 0x0F800001;
    static constexpr DWORD kOutOfMemory = 0x0F80000A;

    int Selection() const;

protected:
    CBookListDlg(UINT templateId, int listId, CFwWnd* parent);

    // The names of a list's entries, but for the line except (the one being
    // renamed, which may keep its own name).
    template <class Entry>
    static std::vector<std::wstring> NamesOf(const std::vector<Entry>& entries, int except = -1)
    {
        std::vector<std::wstring> names;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (static_cast<int>(i) != except)
                names.push_back(entries[i].name);
        return names;
    }
    // Fills the list (an empty end line when asked), sizes its horizontal
    // extent to the widest name and chooses a line. A line the list box
    // refuses is reported and ends the filling; false then.
    bool FillList(const std::vector<std::wstring>& names, bool emptyEndLine, int selection);
    // One line at a time, so that the list and the dialog's entries never
    // part: a line the list box refuses is reported (0x0F800001, or
    // 0x0F80000A when it ran out of memory) and leaves the list as it was;
    // the caller changes its entries only on true.
    bool InsertLine(int at, const std::wstring& name);
    bool ReplaceLine(int at, const std::wstring& name);
    bool MoveLine(int from, int to);
    void RemoveLine(int at);
    // Chooses a line (the last one when at lies beyond it), sizes the
    // horizontal extent and updates the buttons.
    void ChooseLine(int at);
    // The change dialogs work on the chosen line: without one the list is
    // not what the dialog thinks it is, which is reported; false then.
    bool HasChosenLine();
    // Enables each button; the focus leaves a button that goes grey.
    void EnableButtons(std::span<const std::pair<int, bool>> states);
    // Asks before an entry the book has is deleted (the kind word is
    // PLACE01); true on はい.
    bool AskDelete(DWORD code, const std::wstring& kindWord = {});
    // Runs the name entry; tests answer it without a modal loop.
    virtual INT_PTR RunNameEntry(CNameEntryDlg& entry);

    virtual void UpdateButtons() = 0;
    virtual void Add() = 0;
    virtual void Change() = 0;
    virtual void Delete() = 0;

    BOOL PreTranslateKey(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    HWND List() const { return ::GetDlgItem(m_hWnd, m_listId); }
    void UpdateExtent();

    int m_listId;
};
