#pragma once
// CListPrintItemsPage: the tabbed panel's 印刷する項目 page. It loads and
// stores the named item lists and moves items between the printed and the
// not-printed list.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/ListPrintTabPage.h"
#include "print/core/ListPrintSettings.h"

class CListPrintItemsPage : public CListPrintTabPage {
public:
    static constexpr UINT kTemplateId = 4004;
    enum : int {
        kNames = 13061, kRegister = 13062, kDelete = 13063, kStore = 13079, kPrintedList = 13069,
        kNotPrintedList = 13060, kMoveTop = 13066, kMoveUp = 13067, kMoveDown = 13068, kMoveIn = 13064, kMoveOut = 13065,
    };
    static constexpr std::uint32_t kAskDelete = 0x0F8010B8, kAskStore = 0x0F80119F;

    explicit CListPrintItemsPage(CListPrintTabPanel& panel);

    void Activated() override;
    // The printed list becomes the last print's list.
    void KeepAfterPrint();
    // The question of a code about a named list (its name in PLACE01).
    static int AskAboutList(std::uint32_t code, const std::u16string& name);
    // Stores the lists under a name of the user's; false when not written.
    static bool StoreNamedList(const std::u16string& name, const CListPrintItemArray& printed,
                               const CListPrintItemArray& notPrinted);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::u16string> Entries() const;
    std::u16string EntryAt(int index) const;
    int Selected() const;
    void LoadSelected();
    void ShowLists();
    void UpdateButtons();
    void Register();
    void Delete();
    void Store();
    void Move(int command);

    std::vector<std::uint8_t> m_previous;  // the last print's list, when stored
    int m_loaded = -1;
    bool m_cancelled = false;
};
