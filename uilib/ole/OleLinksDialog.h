#pragma once
// COleLinksDialog: "ﾘﾝｸの設定", the linked objects of a document: each one
// updated, opened, pointed at another source file, broken, set to update by
// itself or when asked, locked. The dialog changes the objects at once
// through their items; 終了 only ends it. The dialog is the library's own:
// Wine's OleUIEditLinks is a stub that shows nothing.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CQxOleUIItem;
class CQxOleUIItemList;

// What the new-source file dialog is asked for: its title, its filters
// (text and pattern) and the file it starts at.
struct QxLinkSourceRequest {
    std::wstring title;
    std::vector<std::pair<std::wstring, std::wstring>> filters;
    std::wstring current;
};
// Asks the user for a link's new source file; nullopt when cancelled.
using QxLinkSourceChooser = std::function<std::optional<std::wstring>(HWND owner, const QxLinkSourceRequest&)>;

class COleLinksDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 30998;
    enum : int {
        kList = 3011, kAutomatic = 3012, kManual = 3013, kLock = 3014, kUpdate = 3015, kOpen = 3016,
        kChangeSource = 3017, kBreak = 3018, kSelectAll = 3019, kSelectNone = 3020, kFile = 3032, kItem = 3035,
        kType = 3038, kUpdateLabel = 3040
    };

    explicit COleLinksDialog(CFwWnd* parent = nullptr);

    // The document's objects (not owned) and the class a new source may not be.
    void SetItemList(CQxOleUIItemList* list) { m_list = list; }
    void SetRefusedProgId(std::wstring progId) { m_refused = std::move(progId); }
    void SetSourceChooser(QxLinkSourceChooser chooser) { m_chooser = std::move(chooser); }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Row {
        CQxOleUIItem* item;
        std::wstring file, itemName, type;
        bool selected = false, automatic = false, locked = false;
    };

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void Enable(int id, bool on) const { ::EnableWindow(Item(id), on); }
    UINT UpdateTextId(const Row& row) const;
    void ShowRow(int at);
    void ReadSelection();
    void ShowDetails();
    void ResetDetails();
    void ShowAutomatic(bool automatic);
    void OnAutomatic(bool automatic);
    void OnLock();
    void OnOpen();
    void OnChangeSource();
    void OnBreak();
    void SelectAll(bool on);
    bool AcceptsSource(const std::wstring& file) const;

    CQxOleUIItemList* m_list = nullptr;
    std::wstring m_refused;
    QxLinkSourceChooser m_chooser;
    std::vector<Row> m_rows;
    int m_listWidth = 0, m_fileWidth = 0;
};
