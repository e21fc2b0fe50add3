#pragma once
// The postal-code search dialog "郵便番号検索" over the dictionary: code,
// prefecture / municipality / town lists, a free address, a company name in
// company mode, and the result list (〒, 住所, 会社名).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "postal/core/PostalSearch.h"
#include "runtime/core/SprData.h"

namespace qn::postal {

// Control ids (tests drive the dialog through them).
enum ZipDialogControl : int {
    kIdcZipCode = 1001,
    kIdcZipCompany = 1002,
    kIdcZipPrefecture = 1003,
    kIdcZipCity = 1004,
    kIdcZipTown = 1005,
    kIdcZipAddress = 1006,
    kIdcZipSearch = 1007,
    kIdcZipResults = 1008,
};

// The modes of ZIPD_OpenDialog.
inline constexpr int kZipDialogCompanyMode = 1;
inline constexpr int kZipDialogAddressMode = 5;

struct ZipDialogQuery {
    std::u16string code;
    std::u16string address;
    std::u16string company;
};

// Called with the dialog once it is shown and its first search has run (tests only).
using ZipDialogTestHook = void(CALLBACK*)(HWND dialog);
void SetZipDialogTestHook(ZipDialogTestHook hook);

// The user's options from HKCU "Software\Corvanta\Common\Qnzipdlg" (checkPref 1, checkKabu 0 by default).
struct ZipDialogOptions {
    bool checkPref = true;
    bool checkKabu = false;
};
ZipDialogOptions ReadZipDialogOptions();

// Shows the dialog modally, owned by the active window. True (and the row) when the user confirms.
bool RunZipDialog(const CZipLookup& lookup, int mode, int kind, const ZipDialogQuery& query,
                  const ZipDialogOptions& options, SearchRow& chosen);

// ZIPD_OpenDialog: opens the dictionary through the counted open (the program
// has it open already; otherwise from the setup folder "QndicZipscdic"),
// reads the query list {1 code, 2 address, 3 company}, and fills the result
// list [1 code, 2 address 1, 3 address 2, 4 company] only when confirmed.
int OpenZipDialog(int mode, const CSprData* query, int kind, CSprData* result);

}  // namespace qn::postal
