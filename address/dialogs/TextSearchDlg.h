#pragma once
// CTextSearchDlg (文字検索): a modeless dialog that finds a text in the
// address book's text items, cell by cell, down or up. The engine keeps the
// search and moves its cursor to each match; the list follows. The search
// lives on after the dialog closes, for the main window's 次検索/前検索.
#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "address/dialogs/TextSearchProfile.h"
#include "uilib/dialog/QxDialog.h"

// What the dialogs need of the main window.
struct TextSearchHooks {
    // A search was made (true) or ended: the step commands follow.
    std::function<void(bool)> searchActive;
    std::function<void()> refreshAllPanes;
    // An item of the current record was changed by a replacement.
    std::function<void(int)> itemChanged;
    // The owner destroys the dialog (it keeps the one instance).
    std::function<void()> close;
};

// The control ids of one layout; the replace dialog adds three.
struct TextSearchControls {
    UINT dialog;
    int text, item, match, firstBox, firstDirection, find, close;
    int replacement = 0, replace = 0, replaceAll = 0;
};

class CTextSearchDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2505;
    static constexpr TextSearchControls kControls{kTemplateId, 10050, 10051, 10052, 10056, 10053, 10049, 10059};
    static constexpr DWORD kNoSearchText = 0x0F802583;
    static constexpr DWORD kNotFoundDown = 0x0F801088, kNotFoundUp = 0x0F801089, kNotFoundFromTop = 0x0F8010B6;

    explicit CTextSearchDlg(TextSearchHooks hooks, const TextSearchControls& controls = kControls);

    // Starts the engine's search with what the dialog shows: 0, -1 without
    // a search text (said so), -2 when the engine refuses.
    int StartSearch();
    // Starts again after a condition changed, when there is a search text.
    int Restart();
    void FindNext();

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnClose();
    void OnDestroy();

    // The replacement of the search condition; the search dialog has none.
    virtual bool Replacement(std::wstring&) const { return false; }
    virtual void SaveTexts();
    // A search or replacement text was changed; fromList: picked from the
    // drop-down (an empty text is then said at once).
    void TextChanged(bool fromList);
    bool RequireSearchText();
    std::wstring Text(int id) const;
    // Refills a combo's list from a history, keeping what its field shows.
    void FillHistory(int id, std::span<const std::wstring> texts);
    void SetSearchActive(bool active);
    // The direction radio: 0 先頭から↓, 1 末尾へ↓, 2 先頭へ↑.
    int Direction() const;

    TextSearchHooks m_hooks;
    TextSearchControls m_ids;
    CTextSearchProfile m_profile;

private:
    bool FillItems();
    // The target item's id; 0 for every text item.
    int SelectedItem() const;
    void SetTextLimit();
    void SetDirection(int direction);

    std::vector<int> m_items;  // drop-down position 1.. to item id
    bool m_filling = false;
    bool m_filled = false;
};
