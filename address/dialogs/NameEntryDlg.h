#pragma once
// CNameEntryDlg: asks for the name of a new or renamed entry of one of the
// book's own lists. An empty name, a name the list already has and a
// reserved name are refused; a name over the limit is shortened in the field
// and the user told, so that nothing is cut unseen.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

struct NameEntryRules {
    int edit = 12062;
    std::wstring emptyWord;  // names the entries in "no name" (PLACE01)
    std::wstring takenWord;  // names the entries in "name taken" and "too long"
    std::size_t maxChars = 12;
    // When set, the limit is in code page 932 bytes instead (the name is kept
    // in that code page, so a character it cannot hold is refused too).
    std::size_t maxBytes = 0;
    // The name is kept in code page 932 whatever the limit counts: a
    // character it cannot hold, or one of forbidden, is refused.
    bool codePage932 = false;
    std::wstring forbidden;
    bool liveLimit = false;     // held to maxChars while typing
    bool askOverwrite = false;  // a taken name asks whether to replace it
    std::vector<std::wstring> reserved;  // names that are never accepted
    DWORD emptyMessage = 0x0F80111E;     // told when no name is given
};

class CNameEntryDlg : public CQxDialog {
public:
    static constexpr UINT kGroupTemplate = 3504;
    static constexpr UINT kFormatTemplate = 3512;
    static constexpr int kNameEdit = 12062;
    static constexpr DWORD kEmptyName = 0x0F80111E;
    static constexpr DWORD kNameTaken = 0x0F80111F;
    static constexpr DWORD kReservedName = 0x0F801087;
    static constexpr DWORD kAskOverwrite = 0x0F8010BA;
    static constexpr DWORD kNameShortened = 0x0F80F2C0;
    static constexpr DWORD kNameShortenedBytes = 0x0F80F4D0;
    static constexpr DWORD kNameNotInCodePage = 0x0F80F4D1;

    CNameEntryDlg(UINT templateId, std::wstring name, std::vector<std::wstring> existing, NameEntryRules rules,
                  CFwWnd* parent = nullptr);
    // The same word for every message.
    CNameEntryDlg(UINT templateId, std::wstring name, std::vector<std::wstring> existing, std::wstring kindWord,
                  std::size_t maxChars = 12, CFwWnd* parent = nullptr);
    void SetCaption(std::wstring caption) { m_caption = std::move(caption); }
    const std::wstring& Name() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A last check of a name that passed the common ones; false keeps the dialog.
    virtual bool AcceptName(const std::wstring&) { return true; }

private:
    bool Refuse(DWORD code, const std::wstring& insert, const std::wstring& second = {},
                const std::wstring& third = {});

    std::wstring m_caption;
    std::wstring m_name;
    std::vector<std::wstring> m_existing;
    NameEntryRules m_rules;
};

// The format-name entry of the import's column mapping (3512): "(自動割付)"
// is reserved and an existing format may be replaced after a question. The
// name becomes a settings key: code page 932 only, and no "\".
NameEntryRules FormatNameRules();
// The name of a registered list column setting (2502 "一覧登録"): at most 30
// bytes, "(現在の設定)" and "(初期設定)" reserved, an existing one replaced
// after a question.
NameEntryRules ListSettingNameRules();
