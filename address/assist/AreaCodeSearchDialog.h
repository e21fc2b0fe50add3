#pragma once
// The area-code search (2521 "電話局番検索"): the places an area code and
// exchange belong to, from the area-code dictionary beside the program (or in
// the folder registered as "QNDIC"), with their municipalities and towns from
// the postal dictionary. The number is brought up to date with the exchange
// changes first; the notice tells the user when it was.
#include <windows.h>

#include <string>
#include <vector>

class CAreaCodeSearchDlg {
public:
    static constexpr UINT kTemplateId = 2521;
    static constexpr int kFirstGroup = 10428, kSecondGroup = 10429, kList = 10430, kSearch = 10431,
                         kWithPrefecture = 10432, kLinkedSoft = 10433;
    static constexpr DWORD kNoDictionary = 0x0F801158;
    static constexpr DWORD kDamagedDictionary = 0x0101000B;
    static constexpr wchar_t kNothingFound[] = L"候補がありません";

    // IDOK with chosenPlace and foundNumber set, IDCANCEL otherwise.
    INT_PTR DoModal(HWND owner);

    std::wstring first, second;  // the number fields, given before
    std::wstring chosenPlace;    // the row chosen, without its spaces
    std::string foundNumber;     // area code "-" exchange, as found

    // Runs the search of the fields' key; the rows it listed (none for "候補がありません").
    const std::vector<std::u16string>& Rows() const { return m_rows; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    void OnCommand(HWND dialog, int id, int code);
    void Search(HWND dialog);
    // 0 listed or nothing found, else the message code of the failure.
    DWORD SearchKey(HWND dialog, const std::string& key, bool hasSecond, bool& changed);
    void ShowRows(HWND dialog);
    void Choose(HWND dialog);

    std::vector<std::u16string> m_rows;
    bool m_withPrefecture = true;
    std::wstring m_noticeOld, m_noticeNew;
};
