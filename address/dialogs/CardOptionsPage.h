#pragma once
// CCardOptionsPage: "はがき操作", the card editing switches kept in
// "VozodoOption" and whether a new back side starts the design guide.
#include "uilib/dialog/QxTabbedPage.h"

class CUserSettings;

class CCardOptionsPage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 3043;
    explicit CCardOptionsPage(CUserSettings& settings) : CQxTabbedPage(kTemplateId), m_settings(settings) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }

    BOOL OnInitDialog() override;
    // Writes the page; answers the "VozodoOption" written.
    int Save();

private:
    CUserSettings& m_settings;
};
