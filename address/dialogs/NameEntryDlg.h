#pragma once
// CNameEntryDlg: asks for the name of a new or renamed entry of one of the
// book's own lists; an empty name and a name the list already has are
// refused, a longer one is cut to the limit.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CNameEntryDlg : public CQxDialog {
public:
    static constexpr UINT kGroupTemplate = 3504;
    static constexpr int kNameEdit = 12062;
    static constexpr DWORD kEmptyName = 0x0F80111E;
    static constexpr DWORD kNameTaken = 0x0F80111F;

    // kindWord names the list's entries in the messages ("グループ").
    CNameEntryDlg(UINT templateId, std::wstring name, std::vector<std::wstring> existing, std::wstring kindWord,
                  std::size_t maxChars = 12, CFwWnd* parent = nullptr);
    void SetCaption(std::wstring caption) { m_caption = std::move(caption); }
    const std::wstring& Name() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring m_caption;
    std::wstring m_name;
    std::vector<std::wstring> m_existing;
    std::wstring m_kindWord;
    std::size_t m_maxChars;
};
