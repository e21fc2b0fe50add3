#pragma once
// CCandidatePopup: the small list of candidates under an address or name
// field (dialogs 3510 and 3511). It never takes the focus from the field:
// the entry helper hands it the keys the field gets (code 8), and it shows,
// hides and moves its selection; the derived popups search and choose.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "address/assist/core/EntryRequest.h"
#include "uilib/dialog/QxDialog.h"

class CEntryHelper;

class CCandidatePopup : public CQxDialog {
public:
    static constexpr int kList = 12008;
    static constexpr int kCloseButton = 12057;
    static constexpr int kHint = 12058;

    CCandidatePopup(UINT templateId, CEntryHelper& helper, int fontSize);
    bool CreatePopup();
    void DestroyPopup();
    HWND List() const;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The rows shown (name, reading), for the pages' and tests' eyes.
    std::vector<std::pair<std::u16string, std::u16string>> Rows() const;
    int SelectedRow() const;

protected:
    virtual LRESULT Search(const qn::assist::CandidateRequest&) { return 1; }
    virtual LRESULT Update(const qn::assist::CandidateRequest&) { return 1; }
    virtual LRESULT Accept() { return 1; }
    virtual void Reset() {}
    virtual void SetQueryText(const std::u16string&) {}

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    void ShowAtField();
    void HidePopup();
    void SelectCandidate(int index);
    // 1 first, 2 last, 3 down, 4 up, 5 a page up, 6 a page down.
    void MoveSelection(int kind);
    // Replaces the rows; the columns fit the widest texts, the first row is selected.
    void SetRows(const std::vector<std::pair<std::u16string, std::u16string>>& rows);
    void ClearRows();
    CEntryHelper& Helper() const { return m_helper; }

private:
    LRESULT OnKey(WPARAM vk);
    bool IsOverClose() const;
    void GiveRowText(NMLVDISPINFOW& request) const;

    CEntryHelper& m_helper;
    UINT m_templateId;
    int m_width = 0, m_height = 0;
    // The list only asks for the rows it paints: a ward's hundreds of towns
    // are set in one step while the user types.
    std::vector<std::pair<std::u16string, std::u16string>> m_rows;
};
