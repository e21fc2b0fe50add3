#pragma once
// CPaletteNameDialog (31014): the name to register the current colours
// under. It stays open for an empty, too long or already used name.
#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CPaletteNameDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 31014;
    static constexpr int kEdit = 1217;
    static constexpr int kMaxLength = 32;
    static constexpr DWORD kNameUsed = 0x04010276, kNameEmpty = 0x04010277;

    explicit CPaletteNameDialog(CFwWnd* parent = nullptr);
    void SetName(const std::wstring& name) { m_name = name; }
    const std::wstring& Name() const { return m_name; }
    void SetExistingNames(std::vector<std::wstring> names) { m_existing = std::move(names); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void StayInEdit();

    std::wstring m_name;
    std::vector<std::wstring> m_existing;
};
