#pragma once
// CInsertObjectDialog: "オブジェクト枠の作成", what a new object frame will
// hold: a new object of an insertable class ("新規作成") or an object made
// from a file ("ファイルから"), either shown as an icon on request.
#include <windows.h>

#include <functional>
#include <string>

#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"

class CInsertObjectDialog;

class CInsertObjectNewPage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 1501;
    enum : int { kClassList = 8010 };
    explicit CInsertObjectNewPage(CInsertObjectDialog& owner);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The class of the selected entry; false without one.
    bool SelectedClass(CLSID& out) const;
    std::wstring SelectedName() const;

private:
    CInsertObjectDialog& m_dialog;
};

class CInsertObjectFilePage : public CQxTabbedPage {
public:
    static constexpr UINT kTemplateId = 1502;
    enum : int { kPath = 8011, kBrowse = 8012, kLink = 8013 };
    explicit CInsertObjectFilePage(CInsertObjectDialog& owner);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::wstring Path() const;

private:
    void OnBrowse();
    CInsertObjectDialog& m_dialog;
};

class CInsertObjectDialog : public CQxTabbedDialog {
public:
    static constexpr UINT kTemplateId = 1500;
    enum : int { kResult = 8006, kShowAsIcon = 8007, kChangeIcon = 8008, kIcon = 8009 };
    // `canLink` says whether the card may link to a file.
    CInsertObjectDialog(CFwWnd* parent, std::function<bool(const std::wstring&)> canLink);
    ~CInsertObjectDialog() override;

    // After IDOK: 1 new object, 2 the same as an icon, 3 from a file, 4 from
    // a file as an icon, 5 a link to a file, 6 a link as an icon.
    int ResultKind() const;
    const std::string& ClassName() const { return m_className; }
    const std::wstring& FilePath() const { return m_filePath; }
    const std::wstring& IconSource() const { return m_iconSource; }
    const std::wstring& IconCaption() const { return m_iconCaption; }
    int IconIndex() const { return m_iconIndex; }

    int GetInitialPage() override { return 0; }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // What the pages tell the dialog.
    void OnClassSelected();
    void OnLinkClicked(bool link);
    void OnFileChosen();
    void FillClasses(HWND list);

private:
    void OnPageChanged();
    void OnShowAsIcon();
    bool IconChosen() const;
    void ShowIcon(bool show);
    void UpdateResultText();
    bool AcceptFile();

    std::function<bool(const std::wstring&)> m_canLink;
    CInsertObjectNewPage* m_newPage;
    CInsertObjectFilePage* m_filePage;
    int m_page = 0;
    int m_shownPage = -1;
    bool m_icon = false;
    bool m_link = false;
    std::string m_className;
    std::wstring m_filePath;
    std::wstring m_iconSource;
    std::wstring m_iconCaption;
    int m_iconIndex = 0;
};
