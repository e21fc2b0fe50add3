#pragma once
// CLinkedSoftDialog: "連携ソフトの設定", the linked-software record on three
// pages (the retouch tool, the mail program, the phone dictionary). The pages
// change the dialog's record; OK writes it, キャンセル leaves it unwritten.
#include <string>

#include "services/settings/LinkedSoftSettings.h"
#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"

// "レタッチツール": the maker's tool and the associated one are offered only
// where they are installed; the user's own tool is typed or browsed for.
class CRetouchToolPage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 3057;
    enum : int { kMakerTool = 11131, kAssociatedTool = 11127, kOwnTool = 11130, kToolText = 11145, kBrowse = 11132 };
    explicit CRetouchToolPage(CLinkedSoftSettings& record);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SelectTool(int choice);
    void StoreChoice();
    void OnBrowse();
    int CheckedChoice() const;
    CLinkedSoftSettings& m_record;
};

// "メールソフト": an untouched page leaves the choice unmade.
class CMailSoftPage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 3059;
    enum : int { kKazeyumi = 11172, kNougat = 11174 };
    explicit CMailSoftPage(CLinkedSoftSettings& record);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CLinkedSoftSettings& m_record;
};

// "電話番号辞書": the dictionaries by name; an unknown stored key shows the first.
class CPhoneDictPage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 3058;
    enum : int { kList = 11171 };
    explicit CPhoneDictPage(CLinkedSoftSettings& record);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CLinkedSoftSettings& m_record;
};

class CLinkedSoftDialog : public CQxTabbedDialog {
public:
    static constexpr UINT kTemplateId = 3056;
    explicit CLinkedSoftDialog(CFwWnd* parent);
    int GetInitialPage() override { return 0; }
    void OnOK() override;

private:
    CLinkedSoftSettings m_record;
};
