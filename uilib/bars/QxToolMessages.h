#pragma once
// The messages, notifications, bits and records of the library's toolbar
// window ("QfxToolbarWindow32"). Clients talk to the window only through
// these; the records are the packed little-endian layouts the window reads.
#include <windows.h>

#include <cstdint>

inline constexpr char kToolWindowClass[] = "QfxToolbarWindow32";
inline constexpr wchar_t kToolWindowClassW[] = L"QfxToolbarWindow32";

enum : UINT {
    TWM_INSERTBUTTON = WM_USER + 100,
    TWM_INSERTITEM = WM_USER + 101,
    TWM_GETBUTTONSIZE = WM_USER + 102,
    TWM_SETBUTTONSIZE = WM_USER + 103,
    TWM_SETIMAGESETCOUNT = WM_USER + 104,
    TWM_GETIMAGESETCOUNT = WM_USER + 105,
    TWM_SETIMAGESET = WM_USER + 106,
    TWM_GETIMAGESET = WM_USER + 107,
    TWM_SETBUTTONIMAGES = WM_USER + 108,
    TWM_CALCLAYOUT = WM_USER + 109,
    TWM_SETITEMSIZE = WM_USER + 110,
    TWM_GETITEMRECT = WM_USER + 111,
    TWM_GETITEMCOUNT = WM_USER + 112,
    TWM_GETITEMINFO = WM_USER + 113,
    TWM_GETITEMKIND = WM_USER + 114,
    TWM_GETBUTTONINFO = WM_USER + 115,
    TWM_ENABLEBUTTON = WM_USER + 116,
    TWM_CHECKBUTTON = WM_USER + 117,
    TWM_GETBUTTONSTYLE = WM_USER + 118,
    TWM_SETBUTTONSTYLE = WM_USER + 119,
    TWM_SETBUTTONTEXT = WM_USER + 120,
    TWM_GETBUTTONTEXT = WM_USER + 121,
    TWM_GETBUTTONTEXTLENGTH = WM_USER + 122,
    TWM_GETBUTTONCONTENTSIZE = WM_USER + 123,
    TWM_DELETEITEM = WM_USER + 124,
    TWM_GETSTYLE = WM_USER + 125,
    TWM_SETSTYLE = WM_USER + 126,
    TWM_GETGROUPGAP = WM_USER + 127,
    TWM_SETGROUPGAP = WM_USER + 128,
    TWM_SETRESOURCEMODULE = WM_USER + 130,
    TWM_FINDITEMBYID = WM_USER + 131,
    TWM_GETITEMSIZE = WM_USER + 132,
    TWM_FINDBUTTONS = WM_USER + 143,
    TWM_ENABLECOMMAND = WM_USER + 144,
    TWM_CHECKCOMMAND = WM_USER + 145,
    TWM_SETNOTIFYWINDOW = WM_USER + 146,
    TWM_SETCOMMANDID = WM_USER + 147,
    TWM_GETRESOURCEMODULE = WM_USER + 148,
    TWM_SETGROUPSTART = WM_USER + 149,
    TWM_HITTEST = WM_USER + 150,
    TWM_GETVERSION = WM_USER + 152,
    TWM_GETSPACING = WM_USER + 153,
    TWM_SETSPACING = WM_USER + 154,
    TWM_GETTEXTMARGINS = WM_USER + 157,
    TWM_SETTEXTMARGINS = WM_USER + 158,
    TWM_GETMARKSIZE = WM_USER + 168,
    TWM_CLOSEPOPUP = WM_USER + 175,
    TWM_MOVEITEM = WM_USER + 177,
    TWM_SETITEMDATA = WM_USER + 178,
    TWM_GETCOLORS = WM_USER + 185,
    TWM_SETCOLORS = WM_USER + 186,
};

// Notification codes (WM_NOTIFY to the notify window).
enum : UINT {
    TWN_DROPDOWN = 1000,
    TWN_PREPAINT = 1010,
    TWN_POSTPAINT = 1011,
    TWN_LBUTTONDOWN = 1012,
    TWN_RBUTTONDOWN = 1013,
    TWN_RBUTTONUP = 1014,
};

// Toolbar style bits (TWM_SETSTYLE accepts 0x733).
inline constexpr DWORD kToolStyleFlat = 0x001;
inline constexpr DWORD kToolStyleWrapLine = 0x002;
inline constexpr DWORD kToolStyleTextBeside = 0x010;
inline constexpr DWORD kToolStyleArrowBelow = 0x020;
inline constexpr DWORD kToolStyleMask = 0x733;

// Item layout flags.
inline constexpr std::uint16_t kItemGroupStart = 0x01;
inline constexpr std::uint16_t kItemSpaceHorz = 0x02;
inline constexpr std::uint16_t kItemSpaceVert = 0x04;
inline constexpr std::uint16_t kItemFixedWidth = 0x10;
inline constexpr std::uint16_t kItemFixedHeight = 0x20;
inline constexpr std::uint16_t kItemOwnerDraw = 0x40;
inline constexpr std::uint16_t kItemFlagMask = 0x77;

// Button styles and states.
inline constexpr std::uint16_t kButtonCheck = 0x001;
inline constexpr std::uint16_t kButtonDropDown = 0x002;
inline constexpr std::uint16_t kButtonSolidArrow = 0x004;
inline constexpr std::uint16_t kButtonImage = 0x100;
inline constexpr std::uint16_t kButtonText = 0x200;
inline constexpr std::uint16_t kButtonStyleMask = 0x307;
inline constexpr std::uint16_t kButtonEnabled = 0x001;
inline constexpr std::uint16_t kButtonPressed = 0x002;
inline constexpr std::uint16_t kButtonChecked = 0x004;
inline constexpr std::uint16_t kButtonIndeterminate = 0x008;
inline constexpr std::uint16_t kButtonArrowPressed = 0x100;
inline constexpr std::uint16_t kButtonStateMask = 0x10F;

inline constexpr std::uint16_t kItemKindWindow = 1;
inline constexpr std::uint16_t kItemKindButton = 2;

// The packed item description: 30 bytes for any item, 50 for a button.
inline constexpr std::size_t kItemInfoSize = 30;
inline constexpr std::size_t kButtonInfoSize = 50;

struct ToolItemInfo {
    std::uint16_t kind = kItemKindButton;
    std::uint32_t itemId = 0;
    std::uint32_t command = 0;
    std::uint32_t userData = 0;
    std::uint16_t layoutFlags = 0;
    std::uint16_t buttonStyle = 0;
    std::uint16_t state = 0;
    std::uint16_t triggers = 0;
    std::uint16_t markMode = 0;
};

// Writes and reads the packed description; size is 30 or 50.
void PackToolItemInfo(const ToolItemInfo& info, std::uint8_t* out, std::size_t size);
ToolItemInfo UnpackToolItemInfo(const std::uint8_t* in, std::size_t size);

// The layout request of TWM_CALCLAYOUT: 14 packed bytes.
inline constexpr std::uint16_t kLayoutWrap = 0, kLayoutRow = 1, kLayoutColumn = 2;
inline constexpr std::uint16_t kLayoutAcross = 0x04;
inline constexpr std::uint16_t kLayoutColumns = 0x08;
inline constexpr std::uint16_t kLayoutCommit = 0x100;
#pragma pack(push, 1)
struct ToolLayoutRequest {
    std::uint16_t flags;
    std::int32_t length;
    std::int32_t cx;
    std::int32_t cy;
};
#pragma pack(pop)
static_assert(sizeof(ToolLayoutRequest) == 14);

// The argument of TWM_SETBUTTONIMAGES: one bitmap name (or id) per image set.
struct ToolImageNames {
    INT_PTR count;
    const LPCSTR* names;
};

// Registers the window class for the instance; nothing when it exists.
bool RegisterToolWindowClass(HINSTANCE instance);
