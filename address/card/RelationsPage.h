#pragma once
// CRelationsPage: one page of the relations wizard (templates 4096-4099:
// およろこび, おめでた, おくやみ, お付き合いメモ). Its controls carry the
// item ids they edit; the page fills them from the working copy and copies
// them back when asked (a tab change or OK). The names go into the copy at
// each change, so that every page's head-person list shows them.
#include <windows.h>

#include <map>
#include <string>

#include "address/card/core/RelationsCopy.h"

class CRelationsPage {
public:
    static constexpr UINT kFirstTemplate = 4096;
    // Deceased page.
    static constexpr int kDeceased = 14025;
    static constexpr int kCarryOn = 14026;
    static constexpr int kShownName = 3000;
    // Children page: the age beside each birthday.
    static constexpr int kFirstAge = 14041;
    // Memo page.
    static constexpr int kFirstMemoLabel = 14027;
    static constexpr int kItemNames = 14040;
    static constexpr DWORD kNotADate = 0x0F80025C;
    static constexpr int kItemNamesCommand = 34771;

    CRelationsPage(int tab, CRelationsCopy& copy);
    ~CRelationsPage();
    CRelationsPage(const CRelationsPage&) = delete;
    CRelationsPage& operator=(const CRelationsPage&) = delete;

    bool Create(HWND host);
    HWND Window() const { return page_; }
    // Copies the page's controls into the working copy; the page then takes
    // no more input (it is about to go).
    void Apply();

private:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    bool OnCommand(int id, int code, HWND control);
    void CopyNames();
    void FillHeadPerson();
    void ToggleMark(int id);
    void DrawMark(const DRAWITEMSTRUCT& item) const;
    void ShowAge(int birthday);
    void LeaveBirthday(int birthday);
    void LeaveHonorific(int honorific);
    void ReadMemoLabels();
    std::wstring Text(int id) const;
    void SetText(int id, const std::u16string& text);

    int tab_;
    CRelationsCopy& copy_;
    HWND page_ = nullptr;
    std::map<int, bool> marks_;
    std::wstring entered_;   // a birthday or honorific as it was when the field got the focus
    std::u16string relationRest_;  // the relation without "(故)"
    bool filling_ = false;
    bool refusing_ = false;
    bool closing_ = false;
};
