#pragma once
// CBackupOptionsPage: "バックアップ", the backups made on saving and the
// automatic backups with their interval and idle time.
#include "uilib/dialog/QxTabbedPage.h"

class CUserSettings;

class CBackupOptionsPage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 2541;
    static constexpr int kInterval = 10459, kIdle = 10460;
    explicit CBackupOptionsPage(CUserSettings& settings) : CQxTabbedPage(kTemplateId), m_settings(settings) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }

    BOOL OnInitDialog() override;
    // Interval and idle time are kept within 0-120 minutes and 3-120 seconds.
    void Save();

private:
    CUserSettings& m_settings;
};
