#pragma once
// CGroupsDlg: the book's groups ("グループの追加･削除"): add, rename,
// delete and order them; OK writes the whole list to the book at once, so
// a record keeps a renamed or moved group and loses a deleted one.
#include <windows.h>

#include <string>
#include <vector>

#include "address/dialogs/BookListDlg.h"

class CGroupsDlg : public CBookListDlg {
public:
    static constexpr UINT kTemplateId = 3503;
    static constexpr int kList = 12012;
    static constexpr int kToTop = 12011;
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

    explicit CGroupsDlg(CFwWnd* parent = nullptr) : CBookListDlg(kTemplateId, kList, parent) {}
    const std::vector<Group>& Groups() const { return m_groups; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateButtons() override;
    void Add() override;
    void Change() override;
    void Delete() override;

private:
    // The name typed into the entry dialog; empty when cancelled.
    std::wstring AskName(const std::wstring& caption, const std::wstring& name, int except);
    void MoveTo(int from, int to);

    std::vector<Group> m_groups;
    std::vector<Group> m_deleted;
};
