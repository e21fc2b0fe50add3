#pragma once
// COtherFileAutoConvertDlg (他社製住所録ファイルの自動変換, 2543): other
// postcard programs' address books found on the chosen drives and each
// converted into a book of ours in a chosen folder. Two pages in the same
// frame: the products, drives and folder (2544), then the converted files
// (2545). Ends with 2 when cancelled on the first page, 1 when closed on the
// second. What reads the other makers' files comes from outside: the
// program has no such reader, and the products say so.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "address/assist/OtherMakerBooks.h"
#include "address/assist/core/AutoConvertSearch.h"
#include "uilib/dialog/QxDialog.h"

class CAutoConvertListDlg;

class COtherFileAutoConvertDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2543;
    static constexpr int kLead = 10469, kProducts = 10465, kDrives = 10468, kFolder = 10466, kBrowse = 10467;
    static constexpr int kResultFolder = 10470, kResults = 10471, kLoadAtStart = 10472;

    COtherFileAutoConvertDlg(CFwWnd* parent, IOtherMakerBooks& books = NoOtherMakerBooks(),
                             qn::assist::IFolderLister* lister = nullptr);
    ~COtherFileAutoConvertDlg() override;

    int Page() const { return m_page; }
    HWND PageWindow(int page) const { return m_pages[static_cast<std::size_t>(page)]; }
    const std::vector<qn::assist::AutoConvertFileEntry>& Found() const { return m_found; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool ShowPage(int page);
    void InitPickPage();
    void InitResultsPage();
    void Browse();
    void Start();
    std::vector<int> CheckedProducts() const;
    bool TakeFolder();
    std::wstring ChosenDrives();
    // The converted count, -1 when cancelled before any conversion.
    int SearchAndConvert(const std::vector<int>& products, const std::wstring& drives);
    bool Cancelled(CAutoConvertListDlg& progress);
    void FocusFolder();

    IOtherMakerBooks& m_books;
    qn::assist::IFolderLister* m_lister;
    std::array<HWND, 2> m_pages{};
    int m_page = 0;
    std::array<std::wstring, qn::assist::kAutoConvertProducts> m_labels;
    std::wstring m_driveLetters;  // by line of the drive list after the first
    std::wstring m_folder;        // the converted books' folder
    std::vector<qn::assist::AutoConvertFileEntry> m_found;
};

// The product's name (筆まめ ...) by its index.
const wchar_t* AutoConvertProductName(int product);
