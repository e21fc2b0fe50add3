#pragma once
// CRelationsDlg: "かんたん慶弔お付き合い設定" (template 4093) edits what
// changes in the current record with the events of a life: a marriage (new
// names, maiden names), children (joint names with honorifics and
// birthdays), a death (the record rests, or goes on under other names) and
// the notes kept about the people. Four tabs, one page shown at a time, all
// on one working copy of the items; OK writes it back as one undo step.
// Where the window was left comes back from profile 131.
#include <windows.h>

#include <memory>
#include <string>

#include "address/card/core/RelationsCopy.h"

class CRelationsPage;

class CRelationsDlg {
public:
    static constexpr UINT kTemplate = 4093;
    static constexpr int kTabs = 14000;
    static constexpr int kHelp = 9;
    static constexpr int kTabCount = 4;

    explicit CRelationsDlg(HWND parent);
    ~CRelationsDlg();
    // IDOK after writing, IDCANCEL with nothing written.
    INT_PTR Run();

    // While it runs (tests).
    HWND Window() const { return dialog_; }
    HWND PageWindow() const;
    int Tab() const { return tab_; }
    void ShowTab(int tab);
    const CRelationsCopy& Copy() const { return copy_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyFilter(int code, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void CloseShownPage();
    void OnOk();
    void SavePlace();

    HWND parent_;
    HWND dialog_ = nullptr;
    HHOOK keyFilter_ = nullptr;
    std::int32_t rid_ = 0;
    CRelationsCopy copy_;
    std::unique_ptr<CRelationsPage> page_;
    int tab_ = 0;
};
