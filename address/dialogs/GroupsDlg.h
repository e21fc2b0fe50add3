#pragma once
// CGroupsDlg: the book's groups ("グループの追加･削除"): add, rename,
// delete and order them; OK writes the whole list to the book at once, so
// a record keeps a renamed or moved group and loses a deleted one.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CGroupsDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3503;
    static constexpr int kList = 12012;
    static constexpr int kToTop = 12011;
    static constexpr int kAdd = 12013;
    static constexpr int kChange = 12014;
    static constexpr int kDelete = 12015;
    static constexpr int kUp = 12016;
    static constexpr int kDown = 12018;
    static constexpr int kMaxGroups = 250;
    static constexpr std::size_t kMaxNameChars = 30;
    static constexpr DWORD kAskDelete = 0x0F8010DC;

    struct Group {
        int id = 0;  // 0 for a group added here
        std::wstring name;
        bool operator==(const Group&) const = default;
    };

    explicit CGroupsDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }
    const std::vector<Group>& Groups() const { return m_groups; }

    // The name dialog; tests answer it without showing one. Empty: cancelled.
    using NameAsker = std::wstring (*)(CGroupsDlg& owner, const std::wstring& caption, const std::wstring& name,
                                       const std::vector<std::wstring>& others);
    static void SetNameAsker(NameAsker asker);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Fill(int selection);
    int Selection() const;
    void UpdateButtons();
    void Add();
    void Change();
    void Delete();
    void MoveTo(int from, int to);
    std::vector<std::wstring> Names(int except) const;

    std::vector<Group> m_groups;
    std::vector<Group> m_deleted;
};
