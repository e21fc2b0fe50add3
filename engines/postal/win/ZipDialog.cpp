/*
 * Builds the postal-code search dialog in memory, runs it modally and hands back the row the user
 * confirmed. OpenZipDialog keeps the dictionary open during the call, turns the query list into
 * strings and calls RunZipDialog, which drives a CZipDialog on the stack. Inside, Search reads the
 * controls, fills rows_ and shows them in the same order, so the selected list index is also the
 * index of the row. TakeSelection copies that row to chosen_, and Run passes it on after the
 * window has closed. Exceptions stop at the dialog procedure or in OpenZipDialog, which answers 1
 * for a confirmed row and 0 otherwise.
 */
#include "postal/win/ZipDialog.h"

#include <commctrl.h>

#include <atomic>
#include <optional>
#include <filesystem>

#include "postal/core/ZipLibrary.h"

namespace qn::postal {
namespace {

// Taken from the WM_APP range because the dialog manager uses messages just above WM_USER for
// itself.
constexpr UINT kRunTestHook = WM_APP + 1;
std::atomic<ZipDialogTestHook> g_testHook{nullptr};

// The pointer borrows the buffer of s, so the string must outlive its use. The cast relies on
// wchar_t having 16 bits on Windows.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

std::u16string U(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

std::u16string WindowText(HWND window)
{
    // The length leaves out the closing zero, so the buffer gets one unit more and the resize cuts
    // it off again.
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return U(text);
}

// A dialog template in memory: DLGTEMPLATE and its items, WORD-packed and DWORD-aligned.
class TemplateWriter {
public:
    // Starts a new template and must come before the first Item, which raises the item count
    // written here.
    void Dialog(DWORD style, short cx, short cy, const wchar_t* title, WORD points, const wchar_t* face)
    {
        words_.clear();
        PutDword(style);
        PutDword(0);
        // The number of items is not known yet: a zero holds its place, and Item finds it again
        // through countAt_.
        countAt_ = words_.size();
        words_.push_back(0);
        for (short v : {short(0), short(0), cx, cy}) {
            words_.push_back(static_cast<WORD>(v));
        }
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        PutString(title);
        // Point size and face belong in the template only with DS_SETFONT in the style; without
        // that flag these words would be misread.
        words_.push_back(points);
        PutString(face);
    }

    void Item(WORD classAtom, const wchar_t* className, const wchar_t* text, DWORD style, short x, short y,
              short cx, short cy, WORD id)
    {
        // An item has to start on a DWORD boundary, that is at an even word index. In Run the
        // header takes 4 + 1 + 4 + 2 + 7 + 1 + 13 = 32 words and the first label 22, so neither
        // needs padding after it; the edit field of 13 words then ends at 67, and the next item
        // gets one word of padding.
        if (words_.size() % 2) {
            words_.push_back(0);
        }
        PutDword(style | WS_CHILD | WS_VISIBLE);
        PutDword(0);
        for (short v : {x, y, cx, cy}) {
            words_.push_back(static_cast<WORD>(v));
        }
        words_.push_back(id);
        // A predefined class is written as 0xFFFF and its atom, others by name; the list view has
        // no such atom.
        if (className) {
            PutString(className);
        } else {
            words_.push_back(0xFFFF);
            words_.push_back(classAtom);
        }
        PutString(text);
        words_.push_back(0);  // no creation data
        ++words_[countAt_];
    }

    // The pointer goes into words_, so it holds only until the next Dialog or Item call.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void PutDword(DWORD v)
    {
        // Low word first, which gives the DWORD its little-endian layout in memory.
        words_.push_back(LOWORD(v));
        words_.push_back(HIWORD(v));
    }
    void PutString(const wchar_t* s)
    {
        for (; *s; ++s) {
            words_.push_back(static_cast<WORD>(*s));
        }
        words_.push_back(0);
    }
    std::vector<WORD> words_;
    std::size_t countAt_ = 0;
};

constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;
constexpr WORD kCombo = 0x0085;

class CZipDialog {
public:
    // The lookup is kept by reference and must outlive the dialog; query and options are copied.
    CZipDialog(const CZipLookup& lookup, int mode, int kind, const ZipDialogQuery& query,
               const ZipDialogOptions& options)
        : z_(lookup), companyMode_(mode == kZipDialogCompanyMode), kind_(kind), query_(query), options_(options)
    {
    }

    // Writes chosen only when it returns true. A dialog that could not be created also ends as
    // false, since its result is not IDOK.
    bool Run(SearchRow& chosen)
    {
        TemplateWriter t;
        t.Dialog(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 320, 220,
                 L"郵便番号検索", 9, L"MS UI Gothic");
        // The labels share the id 0xFFFF because no code looks them up. Each stands right before
        // its field, since the Alt key of a label moves the focus to the next control that takes
        // it.
        t.Item(kStatic, nullptr, L"郵便番号(&Z):", SS_LEFT, 7, 9, 50, 8, 0xFFFF);
        t.Item(kEdit, nullptr, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 7, 60, 12, kIdcZipCode);
        t.Item(kStatic, nullptr, L"会社名(&C):", SS_LEFT, 130, 9, 45, 8, 0xFFFF);
        t.Item(kEdit, nullptr, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 178, 7, 135, 12, kIdcZipCompany);
        t.Item(kStatic, nullptr, L"都道府県(&P):", SS_LEFT, 7, 26, 50, 8, 0xFFFF);
        // For a drop-down list the height of 200 includes the opened list, not just the closed
        // field.
        t.Item(kCombo, nullptr, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 24, 80, 200, kIdcZipPrefecture);
        t.Item(kStatic, nullptr, L"市区町村(&M):", SS_LEFT, 147, 26, 46, 8, 0xFFFF);
        t.Item(kCombo, nullptr, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 195, 24, 118, 200, kIdcZipCity);
        t.Item(kStatic, nullptr, L"町域(&T):", SS_LEFT, 7, 43, 50, 8, 0xFFFF);
        t.Item(kCombo, nullptr, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 41, 133, 200, kIdcZipTown);
        t.Item(kStatic, nullptr, L"住所(&A):", SS_LEFT, 7, 60, 50, 8, 0xFFFF);
        t.Item(kEdit, nullptr, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 58, 200, 12, kIdcZipAddress);
        t.Item(kButton, nullptr, L"検索(&S)", BS_PUSHBUTTON | WS_TABSTOP, 265, 57, 48, 14, kIdcZipSearch);
        t.Item(0, WC_LISTVIEWW, L"",
               LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 78, 306, 115,
               kIdcZipResults);
        t.Item(kButton, nullptr, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 209, 199, 50, 14, IDOK);
        t.Item(kButton, nullptr, L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 263, 199, 50, 14, IDCANCEL);

        // The list view class must be registered before the dialog is created, or the creation
        // fails on an unknown class.
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&icc);
        const INT_PTR r = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), GetActiveWindow(),
                                                  &CZipDialog::DialogProc, reinterpret_cast<LPARAM>(this));
        if (r != IDOK || !chosen_) {
            return false;
        }
        chosen = *chosen_;
        return true;
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        }
        auto* self = reinterpret_cast<CZipDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
        // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object yet and
        // get the default handling.
        if (self == nullptr) {
            return FALSE;
        }
        try {
            return self->Handle(dialog, message, wParam, lParam);
        } catch (...) {
            // Nothing may leave a dialog procedure; a failed search shows no rows.
            return FALSE;
        }
    }

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_INITDIALOG:
            dialog_ = dialog;
            OnInit();
            // Posted, not called, so the hook runs from the message loop after OnInit and its
            // search are done.
            PostMessageW(dialog, kRunTestHook, 0, 0);
            return TRUE;
        case kRunTestHook:
            if (const auto hook = g_testHook.load()) {
                hook(dialog);
            }
            return TRUE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam));
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == kIdcZipResults && header->code == NM_DBLCLK) {
                // With no row selected the dialog stays open.
                if (TakeSelection()) {
                    EndDialog(dialog, IDOK);
                }
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
        }
    }

    HWND Item(int id) const { return GetDlgItem(dialog_, id); }

    void OnInit()
    {
        HWND list = Item(kIdcZipResults);
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
        // Both modes share a total width of 450: 70 + 230 + 150 or 70 + 380 + 0. The company
        // column has no width in the other modes but still exists, so Search can fill column 2
        // without a check.
        const struct {
            const wchar_t* title;
            int width;
        } columns[] = {{L"〒", 70}, {L"住所", companyMode_ ? 230 : 380}, {L"会社名", companyMode_ ? 150 : 0}};
        for (int i = 0; i < 3; ++i) {
            LVCOLUMNW c{};
            c.mask = LVCF_TEXT | LVCF_WIDTH;
            c.pszText = const_cast<wchar_t*>(columns[i].title);
            c.cx = columns[i].width;
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
        }
        EnableWindow(Item(kIdcZipCompany), companyMode_);
        // The fields must be filled before the search below, because Search takes its request from
        // the controls and not from query_.
        SetDlgItemTextW(dialog_, kIdcZipCode, W(query_.code));
        SetDlgItemTextW(dialog_, kIdcZipAddress, W(query_.address));
        SetDlgItemTextW(dialog_, kIdcZipCompany, W(query_.company));
        FillPlaces(kIdcZipPrefecture, 0);
        // The first search is left out for CompanyFromNothing and for a query with three empty
        // fields; the list then starts empty.
        if (kind_ != static_cast<int>(SearchKind::CompanyFromNothing) &&
            !(query_.code.empty() && query_.address.empty() && query_.company.empty())) {
            Search(static_cast<SearchKind>(kind_));
        }
    }

    BOOL OnCommand(int id, int notification)
    {
        switch (id) {
        case kIdcZipSearch:
            Search(SearchKind::Free);
            return TRUE;
        case kIdcZipPrefecture:
        case kIdcZipCity:
        case kIdcZipTown:
            // Only a choice by the user sends this notification; refilling a list in FillPlaces
            // does not, so there is no recursion.
            if (notification == CBN_SELCHANGE) {
                OnPlaceChosen(id);
            }
            return TRUE;
        case IDOK:
            // Enter also arrives here through the default button, so without a selected row it
            // leaves the dialog open.
            if (TakeSelection()) {
                EndDialog(dialog_, IDOK);
            }
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog_, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    }

    // Fills a place list with the places below key (0: the prefectures); the items carry their keys.
    void FillPlaces(int comboId, std::uint32_t key)
    {
        HWND combo = Item(comboId);
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        std::vector<PlaceEntry> places;
        if (key == 0) {
            // A negative answer from Children leaves the list empty.
            places = z_.Prefectures();
        } else if (z_.Children(key, places) < 0) {
            places.clear();
        }
        for (const auto& p : places) {
            // The key is attached at the index the combo box reports, so name and key stay
            // together wherever the item lands.
            const auto at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(p.name)));
            SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(p.key));
        }
    }

    std::uint32_t ChosenKey(int comboId) const
    {
        HWND combo = Item(comboId);
        const auto at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        // No choice gives 0, which FillPlaces would read as a request for the prefectures; ask
        // only a list in which something is chosen.
        return at == CB_ERR ? 0 : static_cast<std::uint32_t>(SendMessageW(combo, CB_GETITEMDATA, at, 0));
    }

    void OnPlaceChosen(int comboId)
    {
        if (comboId == kIdcZipPrefecture) {
            FillPlaces(kIdcZipCity, ChosenKey(kIdcZipPrefecture));
            // The old towns belong to a municipality that is no longer listed. Key 0 would not do
            // here, as it stands for the prefectures.
            FillPlaces(kIdcZipTown, 0xFFFFFFFFu);
        } else if (comboId == kIdcZipCity) {
            FillPlaces(kIdcZipTown, ChosenKey(kIdcZipCity));
        }
        // The chosen place becomes the address, and its codes are listed.
        std::u16string address;
        // The names are joined from large to small without a separator: 東京都 and 千代田区 give 東京都千代田区.
        // A list that was just refilled has no choice and adds nothing.
        for (int id : {kIdcZipPrefecture, kIdcZipCity, kIdcZipTown}) {
            HWND combo = Item(id);
            const auto at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
            if (at != CB_ERR) {
                address += WindowText(combo);
            }
        }
        SetDlgItemTextW(dialog_, kIdcZipAddress, W(address));
        // Search reads the code field too, so a code left from an earlier search must not enter
        // the request for the new address.
        SetDlgItemTextW(dialog_, kIdcZipCode, L"");
        Search(SearchKind::AddressToCode);
    }

    void Search(SearchKind kind)
    {
        SearchRequest r;
        r.kind = kind;
        r.code = WindowText(Item(kIdcZipCode));
        r.address = WindowText(Item(kIdcZipAddress));
        r.company = companyMode_ ? WindowText(Item(kIdcZipCompany)) : std::u16string();
        r.companies = companyMode_;
        r.withPref = options_.checkPref;
        r.abbreviate = options_.checkKabu;
        // Assigned only once SearchPostal has returned: if it throws, rows_ and the list view both
        // keep the earlier result and still match.
        rows_ = SearchPostal(z_, r);

        HWND list = Item(kIdcZipResults);
        ListView_DeleteAllItems(list);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const SearchRow& row = rows_[i];
            const std::u16string code = FormatPostalCode(row.code);
            const std::u16string address = row.address1 + row.address2;
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            // The list view copies the text, so the strings need to live only until the message
            // returns.
            item.pszText = const_cast<wchar_t*>(W(code));
            const int at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
            SetCellText(list, at, 1, address);
            SetCellText(list, at, 2, row.company);
        }
        if (!rows_.empty()) {
            // The first row gets the focus but is not selected: the arrow keys start there, while
            // OK does nothing until the user picks a row.
            ListView_SetItemState(list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
        }
    }

    static void SetCellText(HWND list, int row, int column, const std::u16string& text)
    {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = const_cast<wchar_t*>(W(text));
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    bool TakeSelection()
    {
        const int at = ListView_GetNextItem(Item(kIdcZipResults), -1, LVNI_SELECTED);
        // Checks the index against rows_ as well, so a list index without a row behind it is
        // refused.
        if (at < 0 || static_cast<std::size_t>(at) >= rows_.size()) {
            return false;
        }
        chosen_ = rows_[static_cast<std::size_t>(at)];
        return true;
    }

    const CZipLookup& z_;
    const bool companyMode_;
    const int kind_;
    ZipDialogQuery query_;
    ZipDialogOptions options_;
    HWND dialog_ = nullptr;
    std::vector<SearchRow> rows_;
    // Empty until a selection has been taken; a copy, so it does not depend on rows_.
    std::optional<SearchRow> chosen_;
};

// A missing list, a missing element and a value that is not text all give an empty string.
// References are followed first, so a reference to a text counts as text.
std::u16string TextOf(const CSprData* list, std::int32_t key)
{
    if (list == nullptr) {
        return {};
    }
    const CSprData* v = list->Find(key);
    if (v == nullptr || v->Deref().Tag() != qn::spr::kTagString) {
        return {};
    }
    return std::u16string(v->Deref().TextView());
}

DWORD ReadDword(HKEY root, const wchar_t* key, const wchar_t* name, DWORD fallback)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    // A value of another registry type fails the type filter and gives the fallback, just like a
    // missing one.
    if (RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
        return fallback;
    }
    return value;
}

// The setup folder of the dictionary (HKCU first, then HKLM).
std::filesystem::path SetupFolder()
{
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        wchar_t buffer[MAX_PATH * 2] = {};
        // The size is in bytes: 520 characters make 1040. A value that is longer, empty or not a
        // string makes the loop go on to the next root.
        DWORD size = sizeof buffer;
        if (RegGetValueW(root, L"Software\\Corvanta\\Common\\SETUP\\Folder", L"QndicZipscdic", RRF_RT_REG_SZ,
                         nullptr, buffer, &size) == ERROR_SUCCESS && buffer[0]) {
            return std::filesystem::path(buffer);
        }
    }
    return {};
}

}  // namespace

void SetZipDialogTestHook(ZipDialogTestHook hook)
{
    g_testHook = hook;
}

ZipDialogOptions ReadZipDialogOptions()
{
    const wchar_t* key = L"Software\\Corvanta\\Common\\Qnzipdlg";
    ZipDialogOptions o;
    o.checkPref = ReadDword(HKEY_CURRENT_USER, key, L"checkPref", 1) != 0;
    o.checkKabu = ReadDword(HKEY_CURRENT_USER, key, L"checkKabu", 0) != 0;
    return o;
}

bool RunZipDialog(const CZipLookup& lookup, int mode, int kind, const ZipDialogQuery& query,
                  const ZipDialogOptions& options, SearchRow& chosen)
{
    CZipDialog dialog(lookup, mode, kind, query, options);
    return dialog.Run(chosen);
}

int OpenZipDialog(int mode, const CSprData* query, int kind, CSprData* result)
{
    try {
        CZipLibrary& library = CZipLibrary::Instance();
        // Already open in the program: this only counts; otherwise the setup folder opens it.
        if (library.Open(library.OpenCount() > 0 ? std::filesystem::path() : SetupFolder()) != 0) {
            return 0;
        }
        // Declared only after Open has succeeded, so each counted open gets one Close, on the
        // early returns and on exceptions too.
        struct Closer {
            ~Closer() { CZipLibrary::Instance().Close(); }
        } closer;
        const CZipLookup* lookup = library.Lookup();
        if (lookup == nullptr) {
            return 0;
        }
        ZipDialogQuery q{TextOf(query, 1), TextOf(query, 2), TextOf(query, 3)};
        SearchRow row;
        if (!RunZipDialog(*lookup, mode, kind, q, ReadZipDialogOptions(), row)) {
            return 0;
        }
        // A null result is allowed: the call still answers 1 for a confirmed row.
        if (result != nullptr) {
            result->Release();
            result->At(1).SetText(FormatPostalCode(row.code));
            result->At(2).SetText(row.address1);
            result->At(3).SetText(row.address2);
            result->At(4).SetText(row.company);
        }
        return 1;
    } catch (...) {
        // A caller cannot tell a failure from a cancelled dialog, as both answer 0.
        return 0;
    }
}

}  // namespace qn::postal
