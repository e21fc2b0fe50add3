#pragma once
// CAddressBookOptionsPage: "住所録操作", the entry helps, the defaults of a
// new record (honorific, addressee), the cursor after list entry and the
// save question at the end. The dialog fills it.
#include <string>
#include <vector>

#include "uilib/dialog/QxTabbedPage.h"

class CUserSettings;

class CAddressBookOptionsPage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 2514;
    static constexpr int kHonorific = 10204, kHome = 10205, kWork = 10206, kCursor = 10207;
    explicit CAddressBookOptionsPage(CUserSettings& settings) : CQxTabbedPage(kTemplateId), m_settings(settings) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }

    BOOL OnInitDialog() override;
    // Sets the controls from the settings; honorifics: the combo's entries
    // before "(指定なし)", selected: the one to select.
    void Fill(const std::vector<std::u16string>& honorifics, int selected);
    // Writes the page; answers the default honorific stored ("" for none).
    std::u16string Save();

private:
    CUserSettings& m_settings;
};
