#include "address/assist/OtherFileAutoConvertDlg.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include "address/assist/AutoConvertProgressDlg.h"
#include "address/assist/ConvertFolderCheck.h"
#include "address/assist/FileSystemFolderLister.h"
#include "controls/dialog/buttons/QNBitmapLabelProxy.h"
#include "filer/FileDialogs.h"
#include "misc/core/Cp932.h"
#include "services/commands/HelpTopic.h"
#include "services/settings/DialogProfile.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/FramePages.h"
#include "uilib/dialog/MessagePump.h"
#include "uilib/dialog/QxMessageBox.h"
#include "viewsupport/core/DocClassRegistry.h"

namespace {

constexpr DWORD kNoProduct = 0x0F8011B3, kNothingFound = 0x0F8011A1, kNoMedium = 0x0F8011B9;
constexpr DWORD kNoReader = 0x0F8013A1;
constexpr int kAnswerRetry = 14;
constexpr DWORD kPickHelpId = 11267, kResultsHelpId = 11282, kFolderChoiceHelpId = 11281;
constexpr int kPicture = 6201;
constexpr WORD kPictureBitmap = 2544;

constexpr const wchar_t* kProductNames[qn::assist::kAutoConvertProducts] = {
    L"筆まめ", L"筆自慢", L"筆王", L"はがきスタジオ", L"宛名職人", L"筆休め", L"筆ぐるめ"};

// Profile 115: the folder of the converted books used last.
class CAutoConvertProfile : public CDialogProfile {
public:
    CAutoConvertProfile() : CDialogProfile(115) { Load(kExchangeLoad); }
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override
    {
        if (item == 1)
            ExchangeString(item, folder, kind, mode);
    }
    CString folder;
};

class CNoOtherMakerBooks : public IOtherMakerBooks {
public:
    bool Reads(int) const override { return false; }
    bool Convertible(const std::wstring&) override { return false; }
    bool Convert(const std::wstring&, const std::wstring&) override { return false; }
};

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// The first of the library's address-file types whose text names the product.
std::wstring LibraryLabel(int product)
{
    constexpr std::u16string_view kKind = u"AddressV4.0Load";
    for (const std::u16string& type : qn::vda::GetTypeList(kKind, qn::vda::TypeListQuery::Open)) {
        const auto text = qn::vda::GetTypeInfo(type, kKind, qn::vda::TypeInfoKind::OpenInfo);
        if (text && Wide(*text).find(kProductNames[product]) != std::wstring::npos)
            return Wide(*text);
    }
    return {};
}

std::wstring DriveLine(wchar_t letter, UINT type)
{
    const std::wstring root = std::wstring(1, letter) + L":\\";
    std::wstring name;
    if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM) {
        SHFILEINFOW info{};
        if (::SHGetFileInfoW(root.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME))
            name = info.szDisplayName;
        const std::wstring suffix = std::wstring(L" (") + letter + L":)";
        if (const std::size_t at = name.find(suffix); at != std::wstring::npos)
            name.erase(at);
    } else {
        wchar_t label[MAX_PATH + 1] = {};
        if (::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
            name = label;
    }
    return std::wstring(1, letter) + L": [ " + name + L" ]";
}

bool HasVolume(wchar_t letter)
{
    const std::wstring root = std::wstring(1, letter) + L":\\";
    const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL ready = ::GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
    ::SetErrorMode(oldMode);
    return ready != FALSE;
}

void AddListColumn(HWND list, int index, const wchar_t* title, int width)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(title);
    column.cx = width;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

int AddListRow(HWND list, const std::wstring& text, LPARAM data)
{
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = ListView_GetItemCount(list);
    row.pszText = const_cast<wchar_t*>(text.c_str());
    row.lParam = data;
    return static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
}

}  // namespace

IOtherMakerBooks& NoOtherMakerBooks()
{
    static CNoOtherMakerBooks none;
    return none;
}

const wchar_t* AutoConvertProductName(int product)
{
    return product >= 0 && product < qn::assist::kAutoConvertProducts ? kProductNames[product] : L"";
}

COtherFileAutoConvertDlg::COtherFileAutoConvertDlg(CFwWnd* parent, IOtherMakerBooks& books,
                                                   qn::assist::IFolderLister* lister)
    : CQxDialog(kTemplateId, parent), m_books(books), m_lister(lister)
{
    m_wDialogOptions |= kDialogNoWindowless;
    RegisterLibraryClassByName(L"QNBitmapLabel10", ::GetModuleHandleW(nullptr));
}

COtherFileAutoConvertDlg::~COtherFileAutoConvertDlg() = default;

BOOL COtherFileAutoConvertDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CAutoConvertProfile profile;
    m_folder = Wide(qn::misc::Cp932ToUtf16(profile.folder.GetString()));
    ShowPage(0);
    return FALSE;
}

bool COtherFileAutoConvertDlg::ShowPage(int page)
{
    HWND& window = m_pages[static_cast<std::size_t>(page)];
    if (!window) {
        window = CreateFramePage(m_hWnd, 2544 + page);
        if (!window)
            return false;
        page == 0 ? InitPickPage() : InitResultsPage();
    }
    HWND other = m_pages[static_cast<std::size_t>(1 - page)];
    if (other) {
        ::ShowWindow(other, SW_HIDE);
        ::EnableWindow(other, FALSE);
    }
    RECT frame{}, own{};
    ::GetClientRect(m_hWnd, &frame);
    ::GetWindowRect(window, &own);
    ::SetWindowPos(window, HWND_TOP, ((frame.right - frame.left) - (own.right - own.left)) / 2, 0, 0, 0, SWP_NOSIZE);
    ::EnableWindow(window, TRUE);
    ::ShowWindow(window, SW_SHOW);
    m_page = page;
    ::SetWindowContextHelpId(m_hWnd, page == 1 ? kResultsHelpId : kPickHelpId);
    ::SetDlgItemTextW(m_hWnd, IDCANCEL, page == 1 ? L"閉じる" : L"キャンセル");
    ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), page == 1 ? SW_HIDE : SW_SHOW);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), page == 0);
    return true;
}

void COtherFileAutoConvertDlg::InitPickPage()
{
    HWND page = m_pages[0];
    CQNBitmapLabelProxy picture;
    picture.m_hWnd = ::GetDlgItem(page, kPicture);
    picture.SetBitmap(kPictureBitmap, TRUE);
    picture.m_hWnd = nullptr;
    HWND products = ::GetDlgItem(page, kProducts);
    ListView_SetExtendedListViewStyle(products, LVS_EX_CHECKBOXES);
    RECT room{};
    ::GetClientRect(products, &room);
    AddListColumn(products, 0, L"", room.right);
    for (int product = 0; product < qn::assist::kAutoConvertProducts; ++product) {
        m_labels[static_cast<std::size_t>(product)] = LibraryLabel(product);
        std::wstring line = m_labels[static_cast<std::size_t>(product)];
        // Without a reader the line says so rather than offer what cannot be done.
        if (!m_books.Reads(product))
            line = std::wstring(kProductNames[product]) + L"（読み込む機能がありません）";
        else if (line.empty())
            line = kProductNames[product];
        AddListRow(products, line, product);
    }
    HWND drives = ::GetDlgItem(page, kDrives);
    ::SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"すべてのドライブ"));
    const DWORD mask = ::GetLogicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        const wchar_t letter = static_cast<wchar_t>(L'A' + bit);
        const UINT type = ::GetDriveTypeW((std::wstring(1, letter) + L":\\").c_str());
        if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM && type != DRIVE_FIXED && type != DRIVE_RAMDISK)
            continue;
        ::SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DriveLine(letter, type).c_str()));
        m_driveLetters += letter;
    }
    ::SendMessageW(drives, CB_SETCURSEL, 0, 0);
    ::SendDlgItemMessageW(page, kFolder, EM_LIMITTEXT, 260, 0);
    if (m_folder.empty()) {
        wchar_t documents[MAX_PATH] = {};
        ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
        const std::wstring own = documents;
        m_folder = Wide(qn::vda::DefaultDocumentFolder(std::u16string(own.begin(), own.end())));
    }
    ::SetDlgItemTextW(page, kFolder, m_folder.c_str());
    ::SetFocus(products);
}

void COtherFileAutoConvertDlg::InitResultsPage()
{
    HWND page = m_pages[1];
    ::SetDlgItemTextW(page, kResultFolder, m_folder.c_str());
    HWND loadAtStart = ::GetDlgItem(page, kLoadAtStart);
    ::ShowWindow(loadAtStart, SW_HIDE);
    ::EnableWindow(loadAtStart, FALSE);
    HWND list = ::GetDlgItem(page, kResults);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT room{};
    ::GetClientRect(list, &room);
    AddListColumn(list, 0, L"ファイル名", room.right / 3);
    AddListColumn(list, 1, L"変換前のファイル形式", room.right - room.right / 3);
    for (const qn::assist::AutoConvertFileEntry& entry : m_found) {
        if (entry.output.empty())
            continue;
        const int row = AddListRow(list, Wide(entry.output), entry.product);
        std::wstring label = m_labels[static_cast<std::size_t>(entry.product)];
        if (label.empty())
            label = kProductNames[entry.product];
        LVITEMW cell{};
        cell.iSubItem = 1;
        cell.pszText = label.data();
        ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
}

void COtherFileAutoConvertDlg::Browse()
{
    wchar_t typed[MAX_PATH + 1] = {};
    ::GetDlgItemTextW(m_pages[0], kFolder, typed, MAX_PATH + 1);
    filer::FileChoice choice;
    choice.folder = typed;
    choice.stateKey = "AutoConvertFolder";
    choice.helpContext = kFolderChoiceHelpId;
    choice.onHelp = ShowScreenHelp;
    if (const auto chosen = filer::ChooseFolder(m_hWnd, choice))
        ::SetDlgItemTextW(m_pages[0], kFolder, chosen->c_str());
}

std::vector<int> COtherFileAutoConvertDlg::CheckedProducts() const
{
    std::vector<int> chosen;
    HWND products = ::GetDlgItem(m_pages[0], kProducts);
    for (int line = 0, lines = ListView_GetItemCount(products); line < lines; ++line)
        if (ListView_GetCheckState(products, line)) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            item.iItem = line;
            ::SendMessageW(products, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            chosen.push_back(static_cast<int>(item.lParam));
        }
    return chosen;
}

void COtherFileAutoConvertDlg::FocusFolder()
{
    HWND edit = ::GetDlgItem(m_pages[0], kFolder);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

bool COtherFileAutoConvertDlg::TakeFolder()
{
    wchar_t typed[MAX_PATH + 1] = {};
    ::GetDlgItemTextW(m_pages[0], kFolder, typed, MAX_PATH + 1);
    const ConvertFolderCheck check = CheckConvertFolder(typed, [](DWORD code) { return AskMessageCode(code); });
    if (!check.taken) {
        if (check.message)
            ShowMessageCode(check.message);
        FocusFolder();
        return false;
    }
    m_folder = check.folder;
    return true;
}

std::wstring COtherFileAutoConvertDlg::ChosenDrives()
{
    const LRESULT line = ::SendDlgItemMessageW(m_pages[0], kDrives, CB_GETCURSEL, 0, 0);
    const bool all = line <= 0;
    const std::wstring candidates =
        all ? m_driveLetters
            : (static_cast<std::size_t>(line) <= m_driveLetters.size() ? m_driveLetters.substr(static_cast<std::size_t>(line) - 1, 1)
                                                                       : std::wstring());
    std::wstring drives;
    for (const wchar_t letter : candidates) {
        const UINT type = ::GetDriveTypeW((std::wstring(1, letter) + L":\\").c_str());
        if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
            drives += letter;
            continue;
        }
        if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM)
            continue;
        // A drive chosen alone without its medium is asked about; with every drive it is passed over.
        bool ready = HasVolume(letter);
        while (!ready && !all) {
            const QxMessageInsert insert{CString("PLACE01"), CString(std::string(1, static_cast<char>(letter)).c_str())};
            if (ShowMessageCode(kNoMedium, std::span<const QxMessageInsert>(&insert, 1)) != kAnswerRetry)
                break;
            ready = HasVolume(letter);
        }
        if (ready)
            drives += letter;
    }
    return drives;
}

bool COtherFileAutoConvertDlg::Cancelled(CAutoConvertListDlg& progress)
{
    PumpWaitingMessages(progress.m_hWnd, progress.CancelFlag());
    MSG msg;
    // Clicks that came after 中止 do not reach the windows below.
    if (progress.Cancelled())
        while (::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
        }
    return progress.Cancelled();
}

int COtherFileAutoConvertDlg::SearchAndConvert(const std::vector<int>& products, const std::wstring& drives)
{
    CAutoConvertListDlg progress(this);
    if (!progress.Create(CAutoConvertListDlg::kTemplateId, this))
        return 0;
    progress.ShowFolder(m_folder);
    progress.ShowSearching(L"");
    ::ShowWindow(progress.m_hWnd, SW_SHOW);
    ::EnableWindow(m_hWnd, FALSE);
    m_found.clear();
    CFileSystemFolderLister fileSystem;
    qn::assist::AutoConvertSearch search{m_lister ? *m_lister : fileSystem,
                                         [&](const std::u16string& path) { return m_books.Convertible(Wide(path)); }};
    search.cancelled = [&] { return Cancelled(progress); };
    search.searching = [&](const std::u16string& folder) { progress.ShowSearching(Wide(folder)); };
    qn::assist::SearchDrivesForBooks(search, products, std::u16string(drives.begin(), drives.end()), m_found);
    int converted = 0;
    const bool cancelledSearching = progress.Cancelled();
    if (!cancelledSearching && m_found.empty()) {
        ::EnableWindow(m_hWnd, TRUE);
        progress.DestroyWindow();
        ShowMessageCode(kNothingFound);
        return 0;
    }
    const std::wstring folder = m_folder + (m_folder.back() == L'\\' ? L"" : L"\\");
    for (qn::assist::AutoConvertFileEntry& entry : m_found) {
        if (Cancelled(progress))
            break;
        const std::u16string output = qn::assist::ChooseConvertedName(entry.source, [&](const std::u16string& name) {
            return ::GetFileAttributesW((folder + Wide(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
        });
        progress.ShowConverting(Wide(entry.source), Wide(output));
        if (!output.empty() && m_books.Convert(Wide(entry.source), folder + Wide(output))) {
            entry.output = output;
            ++converted;
        }
    }
    ::EnableWindow(m_hWnd, TRUE);
    ::SetActiveWindow(m_hWnd);
    const bool cancelled = progress.Cancelled();
    progress.DestroyWindow();
    return cancelled && converted == 0 ? -1 : converted;
}

void COtherFileAutoConvertDlg::Start()
{
    const std::vector<int> products = CheckedProducts();
    if (products.empty()) {
        ShowMessageCode(kNoProduct);
        return;
    }
    // Only products whose files can be read are searched for; none: said.
    std::vector<int> read;
    for (int product : products)
        if (m_books.Reads(product))
            read.push_back(product);
    if (read.empty()) {
        ShowMessageCode(kNoReader);
        return;
    }
    if (!TakeFolder())
        return;
    const std::wstring drives = ChosenDrives();
    if (drives.empty())
        return;
    if (SearchAndConvert(read, drives) > 0)
        ShowPage(1);
}

void COtherFileAutoConvertDlg::OnOK()
{
    if (m_page == 0)
        Start();
}

void COtherFileAutoConvertDlg::OnCancel()
{
    if (m_page == 1) {
        CAutoConvertProfile profile;
        const std::u16string folder(m_folder.begin(), m_folder.end());
        profile.folder = CString(qn::misc::Utf16ToCp932(folder).c_str());
        profile.Save();
        EndDialog(1);
        return;
    }
    EndDialog(2);
}

BOOL COtherFileAutoConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kBrowse && HIWORD(wParam) == BN_CLICKED) {
        Browse();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

LRESULT COtherFileAutoConvertDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
        DestroyFramePages(m_pages);
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
