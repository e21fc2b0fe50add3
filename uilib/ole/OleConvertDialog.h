#pragma once
// COleConvertDialog: "変換", the class an object becomes ("変換する形式") or
// opens as ("編集する形式"), and whether it is shown as an icon. It reads the
// object through the item its caller sets and changes nothing: the caller
// applies the result.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"
#include "uilib/ole/ChangeIconDialog.h"

class COleConvertDialog;
class CQxOleUIItem;

// One page's list of classes, the object's own first.
class COleClassPage : public CQxTabbedPage {
public:
    enum : int { kClassList = 3024, kCurrentClass = 3025 };
    struct Entry {
        std::wstring name;
        std::wstring progId;
        CLSID classId;
    };

    // The item's own icon as the convert page found it.
    struct ItemIcon {
        bool shown = false;
        int index = -1;
        std::wstring file, label;
    };

    const std::vector<Entry>& Entries() const { return m_entries; }
    const ItemIcon& OwnIcon() const { return m_itemIcon; }
    // The selected entry; null without one.
    const Entry* Selected() const;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    COleClassPage(UINT templateId, COleConvertDialog& owner, bool convert);

private:
    void Fill();

    COleConvertDialog& m_dialog;
    bool m_convert;
    std::vector<Entry> m_entries;
    ItemIcon m_itemIcon;
};

class COleConvertToPage : public COleClassPage {
public:
    static constexpr UINT kTemplateId = 31000;
    explicit COleConvertToPage(COleConvertDialog& owner) : COleClassPage(kTemplateId, owner, true) {}
};

class COleActivateAsPage : public COleClassPage {
public:
    static constexpr UINT kTemplateId = 31001;
    explicit COleActivateAsPage(COleConvertDialog& owner) : COleClassPage(kTemplateId, owner, false) {}
};

class COleConvertDialog : public CQxTabbedDialog {
public:
    static constexpr UINT kTemplateId = 30999;
    enum : int { kShowAsIcon = 3022, kIcon = 3023, kChangeIcon = 3026, kResult = 3027 };
    enum ResultKind : int { kConvert = 1, kConvertAsIcon = 2, kActivateAs = 3, kActivateAsIcon = 4 };

    explicit COleConvertDialog(CFwWnd* parent = nullptr);
    void SetItem(CQxOleUIItem* item) { m_item = item; }
    CQxOleUIItem* Item() const { return m_item; }
    void SetIconFileChooser(QxIconFileChooser chooser) { m_chooser = std::move(chooser); }

    // After OK: the chosen class's ProgID (out unchanged when it has none).
    bool GetSelectedProgId(std::wstring& out) const;
    int GetResultKind() const;
    const CLSID& GetSelectedClassId() const { return m_classId; }
    const std::wstring& GetIconFile() const { return m_iconFile; }
    int GetIconIndex() const { return m_iconIndex; }
    const std::wstring& GetIconLabel() const { return m_iconLabel; }

    // The convert page comes first.
    int GetInitialPage() override { return 0; }
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // From the pages.
    void OnClassSelected(bool convertPage);
    bool ItemShownAsIcon() const { return m_itemAsIcon; }

private:
    struct IconState {
        bool checked = false;
        bool buttonEnabled = false;
        BOOL show = FALSE;
        std::wstring file, label;
        long index = 0;
    };
    // The icon area once the convert page is filled: the item's own icon.
    void OnPageFilled(bool itemShownAsIcon, int iconIndex, const std::wstring& iconFile, const std::wstring& iconLabel);
    IconState SaveIconState() const;
    void RestoreIconState(const IconState& state);
    void ResetIconArea(bool checkboxEnabled);
    void OnShowAsIcon();
    void OnChangeIcon();
    void OnPageChanged();
    void UpdateResultText();

    CQxOleUIItem* m_item = nullptr;
    QxIconFileChooser m_chooser;
    COleConvertToPage* m_convertPage;
    COleActivateAsPage* m_activatePage;
    bool m_itemAsIcon = false;
    bool m_restoreAllowed = false;
    bool m_hasState1 = false;
    IconState m_state1;  // the convert page's icon area as last left
    IconState m_state2;  // the item's own icon
    int m_shownPage = -1;
    CLSID m_classId = CLSID_NULL;
    std::wstring m_progId;
    int m_page = 0;
    bool m_asIcon = false;
    std::wstring m_iconFile, m_iconLabel;
    int m_iconIndex = 0;
};
