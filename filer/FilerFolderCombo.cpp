/*
 * Runs a subclassed, owner-drawn combo box that names the folder being listed and offers places to
 * go to. Each item's data is a heap-allocated entry, freed when the parent gets WM_DELETEITEM, so
 * items must go while the parent is still subclassed. At rest the box holds the single entry put
 * there by SetCurrent. On CBN_DROPDOWN FillPlaces swaps in the full list; on close-up, or a
 * selection change in the closed box, ClosePlaces puts the single entry back and asks the listing
 * to browse to the choice. m_placesShown tells which content is in the box.
 */
#include "filer/FilerFolderCombo.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "filer/FilerEnumWnd.h"
#include "filer/FolderComboAccessible.h"
#include "filer/PaneWindow.h"
#include "misc/win/FileFunctions.h"
#include "misc/win/WideText.h"

namespace filer {
namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

// Pixels per level of depth, and from an icon's left edge to its text. FillPlaces measures with
// the same two values that DrawItem draws with.
constexpr int kIndentStep = 8;
constexpr int kIconGap = 19;

int PlaceImage(const std::wstring& path, HIMAGELIST* images)
{
    // SHGFI_USEFILEATTRIBUTES makes the shell answer from the name and the directory attribute
    // alone, so a slow or absent drive is not touched. The image list handed back is the system's
    // shared one and must not be destroyed.
    SHFILEINFOW info{};
    auto list = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(path.c_str(), FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                                                            SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    if (images && list)
        *images = list;
    return info.iIcon;
}

std::vector<Place> SpecialPlaces()
{
    struct Special {
        int csidl;
        const wchar_t* name;
    };
    static constexpr Special kSpecials[] = {{CSIDL_DESKTOPDIRECTORY, L"デスクトップ"}, {CSIDL_PERSONAL, L"マイ ドキュメント"}};
    std::vector<Place> tops;
    for (const Special& s : kSpecials) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, s.csidl, nullptr, SHGFP_TYPE_CURRENT, path)) && path[0])
            tops.push_back({ToU16(path), ToU16(s.name), 0});
    }
    return tops;
}

std::vector<std::u16string> DriveRoots()
{
    std::vector<std::u16string> roots;
    for (const std::wstring& root : qn::misc::DriveRoots())
        roots.push_back(ToU16(root));
    return roots;
}

}  // namespace

CFilerFolderCombo::CFilerFolderCombo() : m_accessible(std::make_unique<CFolderComboAccessible>(*this)) {}

CFilerFolderCombo::~CFilerFolderCombo() { Detach(); }

PaneSubclass CFilerFolderCombo::Subclass() { return {&ComboProc, 0x46694C35, &ParentProc, 0x46694C36}; }

bool CFilerFolderCombo::Attach(CFilerEnumWnd* listing, int controlId, HWND parent)
{
    HWND combo = SubclassPane(parent, controlId, Subclass(), this);
    if (!combo)
        return false;
    m_hwnd = combo;
    m_parent = parent;
    m_controlId = controlId;
    // The icon sets a floor: a 12 pixel font gives max(12, 16) + 2 = 18, a 20 pixel font gives 22.
    // Index -1 sets the closed field, index 0 the rows of the list.
    const int height = std::max(FontHeight(combo), 16) + 2;  // room for a small icon
    SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), height);
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, height);
    m_listing = listing;
    listing->AddPaneRef();
    listing->AttachPane(CFilerEnumWnd::kPaneCombo, this);
    listing->SetOwner(parent);
    return true;
}

void CFilerFolderCombo::Detach()
{
    if (m_accessible->IsAttached())
        m_accessible->Disconnect();
    if (m_hwnd) {
        // Emptied while ParentProc is still installed: it frees each entry on WM_DELETEITEM, and
        // after UnsubclassPane nobody would.
        SendMessageW(m_hwnd, CB_RESETCONTENT, 0, 0);
        UnsubclassPane(m_hwnd, m_parent, Subclass());
    }
    if (m_listing) {
        m_listing->AttachPane(CFilerEnumWnd::kPaneCombo, static_cast<CFilerFolderCombo*>(nullptr));
        CFilerEnumWnd* listing = m_listing;
        m_listing = nullptr;
        listing->ReleasePaneRef();
    }
    m_hwnd = nullptr;
}

void CFilerFolderCombo::AddEntry(const Place& place)
{
    auto* entry = new FilerComboEntry;
    entry->indent = place.indent;
    entry->path = ToWide(place.path);
    entry->name = ToWide(place.name);
    entry->image = PlaceImage(entry->path, &m_images);
    // Without CBS_HASSTRINGS the item's data is the entry; WM_DELETEITEM frees it.
    if (SendMessageW(m_hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry)) < 0)
        delete entry;
}

const FilerComboEntry* CFilerFolderCombo::Entry(int index) const
{
    // The -1 that CB_GETCURSEL gives for no selection yields null here. A pointer returned is good
    // only until the next CB_RESETCONTENT frees the entry.
    if (!m_hwnd || index < 0 || index >= static_cast<int>(SendMessageW(m_hwnd, CB_GETCOUNT, 0, 0)))
        return nullptr;
    const LRESULT data = SendMessageW(m_hwnd, CB_GETITEMDATA, WPARAM(index), 0);
    return data == CB_ERR ? nullptr : reinterpret_cast<const FilerComboEntry*>(data);
}

void CFilerFolderCombo::SetCurrent(const std::wstring& path)
{
    if (!m_hwnd)
        return;
    m_current = path;
    m_placesShown = false;
    SendMessageW(m_hwnd, CB_RESETCONTENT, 0, 0);
    // No special folders or drives are passed in, as only the entry for path itself is wanted. Its
    // indent is dropped because the closed box shows no depth.
    const PlaceList list = BuildPlaceList({}, {}, ToU16(path));
    if (list.current < list.places.size()) {
        Place place = list.places[list.current];
        place.indent = 0;
        AddEntry(place);
    }
    m_currentIndex = 0;
    SendMessageW(m_hwnd, CB_SETCURSEL, 0, 0);
}

std::vector<Place> CFilerFolderCombo::TopPlaces()
{
    return BuildPlaceList(SpecialPlaces(), DriveRoots(), u"").places;
}

void CFilerFolderCombo::FillPlaces()
{
    SendMessageW(m_hwnd, CB_RESETCONTENT, 0, 0);
    const PlaceList list = BuildPlaceList(SpecialPlaces(), DriveRoots(), ToU16(m_current));
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
    RECT window;
    GetWindowRect(m_hwnd, &window);
    int width = window.right - window.left;
    for (const Place& place : list.places) {
        AddEntry(place);
        SIZE text{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(place.name.c_str()), int(place.name.size()), &text);
        // The widest row decides, starting from the box's own width. With a 17 pixel scroll bar, 1
        // pixel borders, text of 100 and indent 2 this is 17 + 100 + 2 + 19 + 16 + 2 = 156.
        width = std::max<int>(width, GetSystemMetrics(SM_CXVSCROLL) + text.cx + 2 * GetSystemMetrics(SM_CXBORDER) +
                                         kIconGap + place.indent * kIndentStep + 2);
    }
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    SendMessageW(m_hwnd, CB_SETDROPPEDWIDTH, WPARAM(width), 0);
    // An index past the end means the folder listed is not among the places; -1 then leaves
    // nothing selected.
    m_currentIndex = list.current < list.places.size() ? int(list.current) : -1;
    SendMessageW(m_hwnd, CB_SETCURSEL, WPARAM(m_currentIndex), 0);
    m_placesShown = true;
}

void CFilerFolderCombo::ClosePlaces()
{
    // CBN_CLOSEUP and CBN_SELCHANGE can both lead here for one choice. The first call does the
    // work and SetCurrent clears the flag, so the second does nothing.
    if (!m_placesShown)
        return;
    const int chosen = static_cast<int>(SendMessageW(m_hwnd, CB_GETCURSEL, 0, 0));
    const FilerComboEntry* entry = Entry(chosen);
    // Copied out before SetCurrent, which resets the box and so frees the entry. Picking the row
    // that was already current leaves the path empty, and nothing is listed again.
    const std::wstring path = entry && chosen != m_currentIndex ? entry->path : std::wstring();
    SetCurrent(m_current);
    if (!path.empty() && m_listing)
        m_listing->BrowsePath(path);
}

LRESULT CFilerFolderCombo::GetEntryText(int index, wchar_t* buffer) const
{
    const FilerComboEntry* entry = Entry(index);
    if (!entry)
        return -1;
    // The extra 1 copies the terminating null, so the buffer needs room for one character more
    // than CB_GETLBTEXTLEN reports.
    if (buffer && !entry->name.empty())
        std::copy(entry->name.c_str(), entry->name.c_str() + entry->name.size() + 1, buffer);
    return static_cast<LRESULT>(entry->name.size());
}

std::wstring CFilerFolderCombo::CurrentName() const
{
    const FilerComboEntry* entry = m_hwnd ? Entry(int(SendMessageW(m_hwnd, CB_GETCURSEL, 0, 0))) : nullptr;
    return entry ? entry->name : std::wstring();
}

bool CFilerFolderCombo::IsOpen() const { return SendMessageW(m_hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void CFilerFolderCombo::DrawItem(const DRAWITEMSTRUCT& item) const
{
    const auto* entry = reinterpret_cast<const FilerComboEntry*>(item.itemData);
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    if (item.itemID == UINT(-1) || !entry) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    // The closed box shows its entry without indent.
    const bool inField = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    // At indent 3 a list row starts at 3 * 8 + 2 = 26, and its text at 26 + 19 = 45 once there are
    // icons.
    const int offset = inField ? 2 : entry->indent * kIndentStep + 2;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    RECT text = r;
    text.left = r.left + offset + (m_images ? kIconGap : 0);
    if (selected && !disabled)
        FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    if (m_images && entry->image >= 0)
        ImageList_Draw(m_images, entry->image, dc, r.left + offset, r.top + (r.bottom - r.top - 16) / 2,
                       ILD_TRANSPARENT | (selected ? ILD_BLEND50 : 0));
    const COLORREF oldText = SetTextColor(dc, GetSysColor(disabled   ? COLOR_GRAYTEXT
                                                          : selected ? COLOR_HIGHLIGHTTEXT
                                                                     : COLOR_WINDOWTEXT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT label = text;
    label.left += 2;
    DrawTextW(dc, entry->name.c_str(), int(entry->name.size()), &label,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((item.itemState & ODS_FOCUS) && !inField)
        DrawFocusRect(dc, &text);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
}

LRESULT CFilerFolderCombo::OnComboMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    switch (message) {
    // Answered here because a combo without CBS_HASSTRINGS would hand out the item data, a
    // pointer, in place of the name.
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
        handled = true;
        return GetEntryText(int(wParam), message == CB_GETLBTEXT ? reinterpret_cast<wchar_t*>(lParam) : nullptr);
    case WM_KEYDOWN:
        if (!m_listing)
            break;
        switch (wParam) {
        case VK_BACK:
            m_listing->BrowseUp();
            if (IsOpen())
                SendMessageW(m_hwnd, CB_SHOWDROPDOWN, FALSE, 0);
            break;
        case VK_LEFT:
        case VK_UP:
            handled = !IsOpen();
            break;
        case VK_RIGHT:
        case VK_DOWN:
            // Opening sends CBN_DROPDOWN, which fills the list; the key is then swallowed so that
            // it does not also move the selection.
            if (!IsOpen()) {
                SendMessageW(m_hwnd, CB_SHOWDROPDOWN, TRUE, 0);
                handled = true;
            }
            break;
        // The key still goes on to the control, which acts on the list just filled. A new
        // selection comes back as CBN_SELCHANGE with the box closed and is listed through
        // ClosePlaces.
        default:
            // Typing and paging act on the whole list.
            if (!IsOpen() && !m_placesShown)
                FillPlaces();
            break;
        }
        return 0;
    case WM_GETOBJECT:
        // OBJID_CLIENT is a negative 32-bit value and lParam may arrive without its sign extended
        // to 64 bits, so only the low 32 bits are compared.
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            break;
        handled = true;
        return m_accessible->OnGetObject(m_hwnd, wParam, lParam);
    // Detach clears m_hwnd, so the handle is kept for the last call down. Setting handled stops
    // ComboProc from passing the message on a second time.
    case WM_DESTROY: {
        HWND combo = m_hwnd;
        Detach();
        handled = true;
        return DefSubclassProc(combo, message, wParam, lParam);
    }
    default:
        break;
    }
    return 0;
}

LRESULT CALLBACK CFilerFolderCombo::ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR data)
{
    auto* self = reinterpret_cast<CFilerFolderCombo*>(data);
    bool handled = false;
    const LRESULT result = self->OnComboMessage(message, wParam, lParam, handled);
    return handled ? result : DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CFilerFolderCombo::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR data)
{
    auto* self = reinterpret_cast<CFilerFolderCombo*>(data);
    switch (message) {
    case WM_DRAWITEM:
        if (self->m_hwnd && wParam == WPARAM(self->m_controlId)) {
            self->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DELETEITEM:
        if (wParam == WPARAM(self->m_controlId)) {
            delete reinterpret_cast<FilerComboEntry*>(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemData);
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (self->m_hwnd && reinterpret_cast<HWND>(lParam) == self->m_hwnd) {
            switch (HIWORD(wParam)) {
            case CBN_DROPDOWN:
                self->FillPlaces();
                return 0;
            case CBN_CLOSEUP:
                self->ClosePlaces();
                return 0;
            case CBN_SELCHANGE:
                // While the list is open the selection is still moving, and CBN_CLOSEUP will
                // settle it. With the box closed no close-up follows, so the choice is taken now.
                if (!self->IsOpen())
                    self->ClosePlaces();
                return 0;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace filer
