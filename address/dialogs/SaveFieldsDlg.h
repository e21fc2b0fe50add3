#pragma once
// CSaveFieldsDlg (保存項目指定): which items a save in another format
// writes, in which order, and whether a row of their names comes first.
// The values of one displayed record are shown beside the names.
#include <functional>
#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CSaveFieldsDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3111;
    static constexpr int kChosenList = 11010, kFieldList = 11011;
    static constexpr int kChoose = 11002, kChooseAll = 11003, kRemove = 11004, kRemoveAll = 11005;
    static constexpr int kHeader = 11006, kCounter = 11012, kPrevious = 11014, kNext = 11015;
    static constexpr DWORD kNothingChosen = 0x0F802591;
    static constexpr INT_PTR kUnreadableRecord = 100;
    // The values of record n (1-based), one per field; false when unreadable.
    using RecordValues = std::function<bool(int n, std::vector<std::wstring>& values)>;

    CSaveFieldsDlg(std::wstring path, std::vector<std::wstring> fields, int recordCount, RecordValues values,
                   CFwWnd* parent = nullptr)
        : CQxDialog(kTemplateId, parent), m_path(std::move(path)), m_fields(std::move(fields)),
          m_recordCount(recordCount), m_values(std::move(values)) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }

    // After OK: the chosen fields as 0-based positions, in file order.
    const std::vector<int>& Chosen() const { return m_chosen; }
    bool header = true;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    bool IsChosen(int field) const;
    bool AllChosen() const { return m_chosen.size() == m_fields.size(); }
    bool ShowRecord(int n);
    // The chosen list from m_chosen, with the end line while fields remain;
    // selects line select.
    void FillChosen(int select);
    void UpdateButtons();
    void Choose();
    void ChooseAll();
    void Remove();
    void RemoveAll();

    std::wstring m_path;
    std::vector<std::wstring> m_fields;
    int m_recordCount = 0;
    RecordValues m_values;
    std::vector<std::wstring> m_shown;
    std::vector<int> m_chosen;
    int m_record = 1;
};
