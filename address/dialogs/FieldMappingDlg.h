#pragma once
// CFieldMappingDlg (項目変換): which address-book item each column of a file
// being imported goes to, up to six columns joined into one item, with the
// file's records to look through and the choice to skip a first row of
// column names. It starts from the assignment it is given, or from the
// automatic one by the column headings; a whole assignment can be kept as a
// named format and loaded again. It can be made larger than it opens, and
// opens again at the size it was closed at.
#include <string>
#include <vector>

#include "address/dialogs/JoinOptionsDlg.h"
#include "address/dialogs/NameEntryDlg.h"
#include "address/io/FieldMappingStore.h"

#include "address/dialogs/WindowRectProfile.h"
#include "uilib/dialog/QxDialog.h"

class CFieldMappingDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3115;
    static constexpr int kItemList = 11152, kColumnList = 11011;
    static constexpr int kAssign = 11002, kRemove = 11003, kRemoveAll = 11004;
    static constexpr int kSkipFirst = 11006, kCounter = 11013, kPrevious = 11014, kNext = 11015;
    static constexpr int kJoinOptions = 11016, kAutoAssign = 11005;
    static constexpr int kFormats = 11148, kRegisterFormat = 11146, kDeleteFormat = 11147;
    static constexpr DWORD kAskDeleteFormat = 0x0F8010B8, kFormatNotWritten = 0x01010001;
    static constexpr int kMaxSlots = 6;
    static constexpr DWORD kNothingAssigned = 0x0F802597;
    static constexpr INT_PTR kUnreadableRecord = 100;
    static constexpr WORD kProfileId = 100;

    // Where one file column goes: the 1-based target row (0: nowhere) and
    // its slot among the columns joined there.
    struct Assignment {
        int target = 0;
        int slot = 0;
        bool spaceAfter = true;  // out: a space before the next slot's text
    };

    CFieldMappingDlg(std::wstring fileName, std::vector<std::wstring> targets, int recordCount,
                     CFwWnd* parent = nullptr)
        : CQxDialog(kTemplateId, parent), m_fileName(std::move(fileName)), m_targets(std::move(targets)),
          m_recordCount(recordCount), m_profile(kProfileId, CWindowRectProfile::Order::LeftRightTopBottom) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }

    // In: the starting assignment; out after OK: the user's, one per column.
    std::vector<Assignment> columns;
    bool skipFirstRow = false;
    // In, per target: whether it takes several columns joined (text and
    // choice items); a target without an entry does.
    std::vector<bool> joinable;
    // In, per target: the item id it stands for (for the automatic
    // assignment, the formats and the headings learned).
    std::vector<int> targetItems;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int FocusedRow() const;
    int SelectedColumn() const;
    // Column k's line: its two-digit number and its text in the record shown.
    std::wstring ColumnText(int column) const;
    bool ShowRecord(int n);
    void ShowAssignments();
    void Assign(int column, int row, int slot);
    int FreeSlot(int row) const;
    bool AnyAssigned() const;
    // The file's column (0-based) has an item: its line is greyed.
    bool ColumnAssigned(int column) const;
    void UpdateButtons();
    void OnAssign();
    void OnRemove();
    void OnRemoveAll();
    void OnJoinOptions();
    bool Joinable(int row) const;
    bool SlotTaken(int row, int slot) const;
    int RowOfItem(int item) const;
    int ItemOfRow(int row) const;
    void ResetJoins();
    void RunAutoAssign();
    void FillFormats(const std::wstring& select);
    std::wstring ChosenFormat() const;
    void OnFormatChosen();
    void OnRegisterFormat();
    void OnDeleteFormat();
    void LearnHeadings();

protected:
    // Runs the join options; tests answer it without a modal loop.
    virtual INT_PTR RunJoinOptions(CJoinOptionsDlg& dialog) { return dialog.DoModal(); }
    // Runs the format name entry (3512); tests type into it instead.
    virtual INT_PTR RunFormatName(CNameEntryDlg& dialog) { return dialog.DoModal(); }

private:

    std::wstring m_fileName;
    std::vector<std::wstring> m_targets;
    int m_recordCount = 0;
    std::vector<std::wstring> m_texts;
    int m_record = 1;
    std::vector<CJoinOptionsDlg::Gaps> m_gaps;  // per target
    CWindowRectProfile m_profile;
    CFieldMappingStore m_store;
    SIZE m_minimum{};
    SIZE m_client{};
};
