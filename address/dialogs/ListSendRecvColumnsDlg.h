#pragma once
// CListSendRecvColumnsDlg: which send/receive kind and which year each of the
// list's three send/receive display columns shows ("一覧表示送受項目の設定").
// The dialog only chooses; WriteSendRecvColumns puts the choice into the book.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "address/card/core/MimaiMarks.h"
#include "uilib/dialog/QxDialog.h"

struct SendRecvColumn {
    int kind = 1;  // 1-based, in the order of the book's send/receive kinds
    int year = 0;
    bool operator==(const SendRecvColumn&) const = default;
};
using SendRecvColumns = std::array<SendRecvColumn, 3>;

class CListSendRecvColumnsDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2518;
    static constexpr int kFirstKindBox = 10377;
    static constexpr int kFirstYearBox = 10380;
    static constexpr int kFirstYearSpin = 10470;
    static constexpr int kFirstYear = kFirstMimaiYear;
    static constexpr DWORD kSameTwice = 0x0F80116C;

    explicit CListSendRecvColumnsDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }

    // What OK confirmed.
    const SendRecvColumns& Chosen() const { return m_chosen; }
    // The last year offered: 2025, or next year once this one has come.
    static int LastYear();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SendRecvColumns Read() const;
    SendRecvColumns m_chosen{};
};

// The names of the book's send/receive kinds, in order.
std::vector<std::wstring> ReadSendRecvKindNames();
// Writes the display columns that differ, with the list's drawing held;
// withoutUndo drops the undo data, so that the change cannot be undone.
void WriteSendRecvColumns(const SendRecvColumns& columns, bool withoutUndo);
