#pragma once
// CSendRecvItemsDlg: the book's send/receive kinds ("送受項目の追加･削除",
// up to ten; the first two, 年賀状 and 暑中見舞い, fixed). The dialog edits a
// copy; WriteSendRecvKinds puts the result into the book after OK.
#include <windows.h>

#include <string>
#include <vector>

#include "address/dialogs/BookListDlg.h"
#include "address/dialogs/NameEntryDlg.h"

class CAddSendRecvItemDlg : public CNameEntryDlg {
public:
    static constexpr UINT kTemplateId = 3505;
    static constexpr int kNameEdit = 12032;
    static constexpr std::size_t kMaxNameChars = 12;
    CAddSendRecvItemDlg(std::wstring name, std::vector<std::wstring> others, CFwWnd* parent = nullptr);
};

class CSendRecvItemsDlg : public CBookListDlg {
public:
    static constexpr UINT kTemplateId = 3502;
    static constexpr int kList = 12027;
    static constexpr int kMaxKinds = 10;

    struct Kind {
        int slot = -1;  // -1 for a kind added here
        std::wstring name;
        bool operator==(const Kind&) const = default;
    };

    explicit CSendRecvItemsDlg(CFwWnd* parent = nullptr) : CBookListDlg(kTemplateId, kList, parent) {}
    const std::vector<Kind>& Kinds() const { return m_kinds; }
    const std::vector<int>& DeletedSlots() const { return m_deleted; }

protected:
    BOOL OnInitDialog() override;
    void UpdateButtons() override;
    void Add() override;
    void Change() override;
    void Delete() override;

private:
    bool Editable(int line) const;
    std::wstring AskName(const std::wstring& caption, const std::wstring& name, int except);

    std::vector<Kind> m_kinds;
    std::vector<int> m_deleted;
};

// Writes the dialog's result: deleted slots cleared, the kinds in use packed
// to the front, each line's name into its slot in order. The book's undo
// steps are discarded first (a kind change cannot be undone). 0, or -1 with
// the engine's error pending; what was written before a failure stays.
int WriteSendRecvKinds(const std::vector<CSendRecvItemsDlg::Kind>& kinds, const std::vector<int>& deletedSlots);
