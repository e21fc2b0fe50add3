/*
 * Turns a typed booklet code into a sample file and puts that file into the active card. OnInit
 * lets the dialog open only when a library of the year is installed. OnSearch reads the code,
 * picks the library by season and kind, walks its folder for a matching name and hands the outcome
 * to ShowFound or ShowNotFound. What passes from a search to OnOK is the pair kind_ and
 * resultPath_: the path says whether there is something to insert, the kind says how.
 */
#include "card/message/samples/CatalogCodeSearchDialog.h"

#include <cwctype>
#include <vector>

#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/PictureInsertion.h"
#include "card/SampleLoader.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "services/content/OperationSounds.h"
#include "services/content/PartsLibraryManager.h"
#include "services/panes/PaneHost.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr wchar_t kAskForCode[] = L"冊子の掲載コードを入力してください。";
constexpr wchar_t kEnterAndSearch[] = L"冊子の掲載コードを入力して検索します。";
constexpr int kFoundSound = 12;

std::wstring Wide(const std::string& cp932) {
    // Copied unit by unit, which keeps the text whole as wchar_t is 16 bits wide on Windows.
    const std::u16string text = qn::misc::Cp932ToUtf16(cp932);
    return std::wstring(text.begin(), text.end());
}

int PartsKindOf(CatalogKind kind) {
    switch (kind) {
    case CatalogKind::kIllustration: return CCatalogCodeSearchDialog::kIllustrationKind;
    case CatalogKind::kBackground: return CCatalogCodeSearchDialog::kBackgroundKind;
    default: return CCatalogCodeSearchDialog::kDesignKind;
    }
}

// The named library of the design, illustration or background kind.
bool FindCatalogLibrary(const std::string& name, CatalogKind kind, ContentSetRecord& set) {
    CPartsLibraryManager* parts = ProgramPartsLibraries();
    return parts && parts->FindLibrary(PartsKindOf(kind), name, set);
}

// Whether a library of that name is installed for any of the three kinds.
bool HasCatalogLibrary(const std::string& name) {
    ContentSetRecord set;
    for (CatalogKind kind : {CatalogKind::kDesign, CatalogKind::kIllustration, CatalogKind::kBackground})
        if (FindCatalogLibrary(name, kind, set))
            return true;
    return false;
}

// Leaving out names with a leading dot keeps the walk from following "." and "..", which would
// recurse without end. MINI is matched in any letter case.
bool IsSkippedFolder(const std::wstring& name) {
    if (name.empty() || name[0] == L'.')
        return true;
    return name.size() == 4 && std::towupper(name[0]) == L'M' && std::towupper(name[1]) == L'I' &&
           std::towupper(name[2]) == L'N' && std::towupper(name[3]) == L'I';
}

}  // namespace

// The all-season name comes out as ｵｰﾙｼｰｽﾞﾝ2016. It has to match the installed library's name, as
// FindLibrary is given only this and the kind to look by.
std::string CatalogLibraryName(bool allSeason) {
    // The names are stored in code page 932 with half-width katakana.
    const std::u16string name = (allSeason ? u"ｵｰﾙｼｰｽﾞﾝ" : u"年賀状ﾃﾞｻﾞｲﾝ集") +
                                qn::misc::ToU16(std::to_wstring(CCatalogCodeSearchDialog::kLibraryYear));
    return qn::misc::Utf16ToCp932(name);
}

std::wstring CCatalogCodeSearchDialog::FindCatalogFile(const std::wstring& folder, std::u16string_view pattern) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + L"\\*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    // Subfolders are only noted while the listing runs, so a match lying directly in this folder
    // wins over one further down, and the search handle is closed before the recursion starts.
    std::vector<std::wstring> folders;
    std::wstring result;
    do {
        const std::wstring name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!IsSkippedFolder(name))
                folders.push_back(folder + L"\\" + name);
        } else if (MatchesCatalogPattern(qn::misc::ToU16(name), pattern)) {
            result = folder + L"\\" + name;
        }
    } while (result.empty() && ::FindNextFileW(search, &found));
    ::FindClose(search);
    // Depth first in listing order; the first match ends the loop here and in each call above.
    for (std::size_t i = 0; result.empty() && i < folders.size(); ++i)
        result = FindCatalogFile(folders[i], pattern);
    return result;
}

CCatalogCodeSearchDialog::CCatalogCodeSearchDialog(HWND parent, int mode)
    : CQxDialog(kTemplate, parent ? CFwWnd::FromHandle(parent) : nullptr), parent_(parent), mode_(mode) {
    // Its items are read and set as windows.
    m_wDialogOptions |= kDialogNoWindowless;
    // The thumbnail's class comes with the first template that names it.
    RegisterLibraryClassByName(L"QNImageList10", ::GetModuleHandleW(nullptr));
}

BOOL CCatalogCodeSearchDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    // Ending the dialog here makes DoModal give IDCANCEL; OnInit has already told the user why.
    if (!OnInit())
        EndDialog(IDCANCEL);
    return TRUE;
}

BOOL CCatalogCodeSearchDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kSearch && HIWORD(wParam) == BN_CLICKED) {
        OnSearch();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CCatalogCodeSearchDialog::Tell(const std::wstring& text) const {
    if (tell_) {
        tell_(text);
        return;
    }
    ::MessageBoxW(m_hWnd ? m_hWnd : parent_, text.c_str(), L"ポルタカード", MB_OK);
}

bool CCatalogCodeSearchDialog::OnInit() {
    // One of the two libraries is enough, under any kind. A code for the other one is turned down
    // later, in OnSearch.
    if (!HasCatalogLibrary(CatalogLibraryName(false)) && !HasCatalogLibrary(CatalogLibraryName(true))) {
        Tell(L"ポルタカード" + std::to_wstring(kLibraryYear) + L"のサンプルをインストールしてください。");
        return false;
    }
    ::SendDlgItemMessageW(m_hWnd, kCode, EM_LIMITTEXT, 8, 0);
    // One thumbnail at a time: no scroll bar.
    if (CQNImageList* thumbnail = CQNImageList::FromDialogItem(m_hWnd, kThumbnail)) {
        thumbnail->Engine().SetVScrollBar(false);
        thumbnail->ResetContent();
    }
    ::SetDlgItemTextW(m_hWnd, kStatus, kEnterAndSearch);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    return true;
}

void CCatalogCodeSearchDialog::ShowFound(const std::wstring& file, const std::wstring& thumbnail, const wchar_t* word) {
    // The path is set and OK enabled together; ShowNotFound undoes both.
    resultPath_ = file;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE);
    if (CQNImageList* list = CQNImageList::FromDialogItem(m_hWnd, kThumbnail))
        list->AddItem(thumbnail);
    ::SetDlgItemTextW(m_hWnd, kStatus, (std::wstring(word) + L"が見つかりました。").c_str());
}

void CCatalogCodeSearchDialog::ShowNotFound() {
    resultPath_.clear();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    ::SetDlgItemTextW(m_hWnd, kStatus, kEnterAndSearch);
    Tell(L"デザインが見つかりませんでした。\n冊子の掲載コードを確認してください。");
}

void CCatalogCodeSearchDialog::OnSearch() {
    wchar_t typed[32] = {};
    ::GetDlgItemTextW(m_hWnd, kCode, typed, 32);
    const std::optional<CatalogQuery> query = ReadCatalogCode(qn::misc::ToU16(typed));
    if (!query) {
        Tell(kAskForCode);
        return;
    }
    const std::string library = CatalogLibraryName(query->allSeason);
    // The code's own kind: a file is looked for where samples of its kind lie.
    ContentSetRecord set;
    if (!FindCatalogLibrary(library, query->kind, set)) {
        Tell(Wide(library) + L" ｻﾝﾌﾟﾙがインストールされていません。");
        return;
    }
    // Up to here a bad code or a missing library has changed nothing, so an earlier find stays
    // usable with its own kind. From here the old kind is gone, and ShowFound or ShowNotFound must
    // set resultPath_ to suit.
    kind_ = query->kind;
    if (CQNImageList* list = CQNImageList::FromDialogItem(m_hWnd, kThumbnail))
        list->ResetContent();
    const std::wstring file = FindCatalogFile(Wide(set.folder), query->pattern);
    if (file.empty()) {
        ShowNotFound();
        return;
    }
    std::wstring thumbnail = file;
    const wchar_t* word = kind_ == CatalogKind::kBackground ? L"背景" : L"イラスト";
    if (kind_ == CatalogKind::kDesign) {
        // A design is shown by its picture in the thumbnail folder.
        std::wstring folder = Wide(set.folderMini);
        if (!folder.empty() && folder.back() != L'\\')
            folder += L'\\';
        // The last three characters give way to gif: with a three-letter extension, A1.xyz becomes
        // A1.gif in folderMini. Illustrations and backgrounds are shown from the file itself.
        const std::wstring name = file.substr(file.find_last_of(L'\\') + 1);
        thumbnail = folder + name.substr(0, name.size() - 3) + L"gif";
        word = L"デザイン";
    }
    ShowFound(file, thumbnail, word);
}

void CCatalogCodeSearchDialog::OnOK() {
    // With nothing found there is nothing to insert, and the dialog stays open.
    if (resultPath_.empty())
        return;
    CCardDocument* cards = GetCardDocument();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    if (!cards || !document)
        return;
    const std::wstring name = resultPath_.substr(resultPath_.find_last_of(L'\\') + 1);
    // Stays false unless the call for the kind succeeds. The two picture calls answer with an
    // error code, 0 meaning success, while LoadSample answers nonzero for success.
    bool done = false;
    switch (kind_) {
    case CatalogKind::kDesign: {
        CSampleLoader loader(*cards, resultPath_);
        done = loader.LoadSample(false) != 0;
        break;
    }
    case CatalogKind::kBackground:
        // The last argument is 0 for a file name that IsCatalogPattern accepts and 1 for any
        // other.
        if (const std::uint32_t code = SetBackgroundPicture(document, resultPath_, IsCatalogPattern(qn::misc::ToU16(name)) ? 0 : 1))
            ShowErrorCode(code);
        else
            done = true;
        break;
    case CatalogKind::kIllustration:
        if (const std::uint32_t code = InsertPictureFrameFromFile(document, resultPath_, -1, -1))
            ShowErrorCode(code);
        else
            done = true;
        break;
    }
    // After a failure the dialog stays open, so another code can be tried.
    if (!done)
        return;
    RefreshCardSheetView(cards->GetCurrentSheetView());
    // The sound needs the user's settings, and host or settings may be absent; the insertion
    // counts all the same.
    if (IPaneHost* host = GetPaneHost(); host && host->GetUserSettings())
        PlayOperationSound(*host->GetUserSettings(), kFoundSound);
    EndDialog(IDOK);
}
