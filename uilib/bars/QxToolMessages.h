#pragma once
// The messages, notifications, bits and records of the library's toolbar
// window ("QfxToolbarWindow32"). Clients talk to the window only through
// these; the records are the packed little-endian layouts the window reads.
#include <windows.h>
#include <commctrl.h>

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
    TWM_SETARROWWIDTH = WM_USER + 129,
    TWM_SETRESOURCEMODULE = WM_USER + 130,
    TWM_FINDITEMBYID = WM_USER + 131,
    TWM_GETITEMSIZE = WM_USER + 132,
    TWM_SETBUTTONBITMAPS = WM_USER + 133,
    TWM_SETBUTTONTEXTS = WM_USER + 134,
    TWM_SAVESTATE = WM_USER + 135,
    TWM_LOADSTATE = WM_USER + 136,
    TWM_GETDRAGALT = WM_USER + 137,
    TWM_SETDRAGALT = WM_USER + 138,
    TWM_CANDRAG = WM_USER + 139,
    TWM_BEGINDRAG = WM_USER + 140,
    TWM_GETDRAGFAMILY = WM_USER + 141,
    TWM_SETDRAGFAMILY = WM_USER + 142,
    TWM_FINDBUTTONS = WM_USER + 143,
    TWM_ENABLECOMMAND = WM_USER + 144,
    TWM_CHECKCOMMAND = WM_USER + 145,
    TWM_SETNOTIFYWINDOW = WM_USER + 146,
    TWM_SETCOMMANDID = WM_USER + 147,
    TWM_GETRESOURCEMODULE = WM_USER + 148,
    TWM_SETGROUPSTART = WM_USER + 149,
    TWM_HITTEST = WM_USER + 150,
    TWM_GETARROWWIDTH = WM_USER + 151,
    TWM_GETVERSION = WM_USER + 152,
    TWM_GETSPACING = WM_USER + 153,
    TWM_SETSPACING = WM_USER + 154,
    TWM_SETITEMSPACING = WM_USER + 155,
    TWM_SETOWNERDRAW = WM_USER + 156,
    TWM_GETTEXTMARGINS = WM_USER + 157,
    TWM_SETTEXTMARGINS = WM_USER + 158,
    TWM_CREATETOOLTIPS = WM_USER + 159,
    TWM_GETTOOLTIPS = WM_USER + 160,
    TWM_DESTROYTOOLTIPS = WM_USER + 161,
    TWM_GETFRAMEMARGINS = WM_USER + 162,
    TWM_SETFRAMEMARGINS = WM_USER + 163,
    TWM_GETFRAME = WM_USER + 164,
    TWM_SETFRAME = WM_USER + 165,
    TWM_CREATEPOPUP = WM_USER + 166,
    TWM_SETBUTTONTRIGGERS = WM_USER + 167,
    TWM_GETMARKSIZE = WM_USER + 168,
    TWM_SETMARKSIZE = WM_USER + 169,
    TWM_ISPOPUP = WM_USER + 170,
    TWM_GETDRAGTHRESHOLD = WM_USER + 171,
    TWM_SETDRAGTHRESHOLD = WM_USER + 172,
    TWM_GETHOLDDELAY = WM_USER + 173,
    TWM_SETHOLDDELAY = WM_USER + 174,
    TWM_CLOSEPOPUP = WM_USER + 175,
    TWM_GETOPENPOPUP = WM_USER + 176,
    TWM_MOVEITEM = WM_USER + 177,
    TWM_SETITEMDATA = WM_USER + 178,
    TWM_GETITEMEXTRA = WM_USER + 179,
    TWM_SETITEMEXTRA = WM_USER + 180,
    TWM_GETITEMEXTRALENGTH = WM_USER + 181,
    TWM_GETBUTTONIMAGEINFO = WM_USER + 182,
    TWM_GETBUTTONIMAGESIZES = WM_USER + 183,
    TWM_GETBUTTONIMAGENAME = WM_USER + 184,
    TWM_GETCOLORS = WM_USER + 185,
    TWM_SETCOLORS = WM_USER + 186,
    TWM_GETDEFAULTCOLORS = WM_USER + 187,
    TWM_GETPALETTE = WM_USER + 188,
    TWM_SETPALETTEMODE = WM_USER + 189,
    TWM_GETPALETTEMODE = WM_USER + 190,
    TWM_POPUPATTACH = WM_USER + 1000,
    TWM_POPUPSHOWN = WM_USER + 1001,
    TWM_GETITEMRECORD = WM_USER + 1002,
    TWM_POPUPSELECTED = WM_USER + 1010,
    TWM_POPUPDONE = WM_USER + 1011,
};

// Notification codes (WM_NOTIFY to the notify window).
enum : UINT {
    TWN_DROPDOWN = 1000,
    TWN_BEGINDRAGQUERY = 1001,
    TWN_BEGINDRAG = 1002,
    TWN_GETDRAGDATA = 1003,
    TWN_DELETEQUERY = 1004,
    TWN_INSERTQUERY = 1005,
    TWN_DELETED = 1006,
    TWN_INSERTED = 1007,
    TWN_MOVED = 1008,
    TWN_ENDDRAG = 1009,
    TWN_PREPAINT = 1010,
    TWN_POSTPAINT = 1011,
    TWN_LBUTTONDOWN = 1012,
    TWN_RBUTTONDOWN = 1013,
    TWN_RBUTTONUP = 1014,
    TWN_GETTIPTEXTA = 1015,
    TWN_GETTIPTEXTW = 1016,
    TWN_GETPOPUP = 1017,
    TWN_GETPOPUPPLACE = 1018,
    TWN_POPUPRESULT = 1019,
    TWN_POPUPCLOSED = 1020,
};

// Trigger flags: what opens a button's popup toolbar.
inline constexpr std::uint16_t kTriggerClick = 0x01, kTriggerPress = 0x02, kTriggerHold = 0x04, kTriggerDrag = 0x08,
                               kTriggerLeave = 0x10, kTriggerMarkClick = 0x20, kTriggerArrowClick = 0x40,
                               kTriggerArrowPress = 0x80;

// Popup toolbars. A popup is made by TWM_CREATEPOPUP and answers TWM_ISPOPUP
// with kPopupAnswer; the records carry kPopupMagic first.
inline constexpr std::uint32_t kPopupMagic = 0x87878787;
inline constexpr LRESULT kPopupAnswer = 0x78563412;
struct ToolPopupCreate {  // the argument of TWM_CREATEPOPUP
    HINSTANCE instance;
    UINT_PTR childId;
};
struct ToolPopupRecord {  // creation parameter and TWM_POPUPATTACH
    std::uint32_t magic;
    HWND owner;                  // the toolbar that made or opened the popup
    std::uint32_t openedByPress;
    std::int32_t pressedIndex;   // the popup item shown pressed, -1 none
};
struct ToolPopupResult {  // TWM_POPUPSELECTED
    std::uint32_t magic;
    HWND popup;
    std::int32_t index;  // -1: nothing chosen
    std::uint32_t kind;  // 0: nothing chosen
};
// TWN_GETPOPUP and TWN_GETPOPUPPLACE: the receiver answers the popup window
// (or the placement 0-5) and may name the popup item shown pressed.
struct ToolPopupNotify {
    NMHDR header;
    std::int32_t index;
    std::uint8_t button[50];
    std::uint16_t trigger;
    HWND popup;
    std::int32_t popupItem;
};
// TWN_POPUPRESULT (item: the chosen item; reply 0 copy its look, 1 replace
// the button) and TWN_POPUPCLOSED (outcome 0 look copied, 1 replaced, 2
// nothing; item: the button as it was before).
struct ToolPopupOutcomeNotify {
    NMHDR header;
    std::int32_t index;
    std::uint8_t button[50];
    HWND popup;
    std::int32_t value;  // chosen index, or outcome
    std::uint8_t item[50];
};

// The draw context of an owner-drawn button (TWN_PREPAINT, TWN_POSTPAINT):
// the receiver may change colours and set skip flags before the default
// drawing runs.
inline constexpr std::int32_t kSkipFrame = 1, kSkipImage = 2, kSkipText = 4, kSkipArrow = 8, kSkipMark = 16;
struct ToolDrawContext {
    RECT arrowRect;  // empty without a drop-down part
    std::int32_t hot;
    std::int32_t skip;
    HBRUSH checkedBrush;
    COLORREF face, highlight, darkEdge, shadow;
    HBITMAP image;
    COLORREF text;
    HFONT font;
    COLORREF arrow, mark;
    HBRUSH hotCheckedBrush;
    std::int32_t arrowDirection;  // 0 down, 1 up, 2 left, 3 right
};

// The record of TWN_PREPAINT and TWN_POSTPAINT; the button description and
// the draw context are there for buttons only.
struct ToolPaintNotify {
    NMHDR header;
    std::int32_t index;
    HDC dc;
    RECT rect;
    std::uint16_t kind;
    std::uint8_t button[50];
    ToolDrawContext context;
};

// Dragging items between toolbars. TWN_BEGINDRAGQUERY, TWN_BEGINDRAG,
// TWN_DELETEQUERY and TWN_DELETED carry the item; TWN_GETDRAGDATA lets the
// receiver add bytes that travel with it (a non-zero reply uses them), and
// TWN_INSERTQUERY, TWN_INSERTED and TWN_MOVED hand those bytes to the
// receiving side. A non-zero reply to a query refuses.
struct ToolItemNotify {
    NMHDR header;
    std::int32_t index;
    std::uint8_t item[30];
};
struct ToolDragDataNotify {
    NMHDR header;
    std::int32_t index;
    std::uint8_t item[30];
    std::int32_t extraLength;
    const void* extra;
};
// The private clipboard format of the drag data and its header's mark.
inline constexpr char kToolDragFormat[] = "QfxToolBarCtrl Private DataSource";
inline constexpr std::uint32_t kToolDragMagic = 0x12345678;
inline constexpr std::size_t kToolDragHeaderSize = 64;

// TWN_GETTIPTEXTA and TWN_GETTIPTEXTW: the receiver fills the copy of the
// tooltip's request as it would fill the request itself.
struct ToolTipTextNotifyA {
    NMHDR header;
    std::int32_t index;
    std::uint8_t item[30];
    std::int32_t toolId;
    NMTTDISPINFOA request;
};
struct ToolTipTextNotifyW {
    NMHDR header;
    std::int32_t index;
    std::uint8_t item[30];
    std::int32_t toolId;
    NMTTDISPINFOW request;
};

// Toolbar style bits (TWM_SETSTYLE accepts 0x733).
inline constexpr DWORD kToolStyleFlat = 0x001;
inline constexpr DWORD kToolStyleWrapLine = 0x002;
inline constexpr DWORD kToolStyleTextBeside = 0x010;
inline constexpr DWORD kToolStyleArrowBelow = 0x020;
inline constexpr DWORD kToolStyleDragOut = 0x100;
inline constexpr DWORD kToolStyleDropIn = 0x200;
inline constexpr DWORD kToolStyleDropRemoves = 0x400;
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

// The description of a new button, as TWM_INSERTBUTTON takes it.
inline ToolItemInfo NewButtonInfo(std::uint32_t command, std::uint16_t layoutFlags, std::uint16_t style,
                                  std::uint16_t state, std::uint16_t triggers, std::uint16_t markMode,
                                  std::uint32_t userData) {
    ToolItemInfo info;
    info.command = command;
    info.layoutFlags = layoutFlags;
    info.buttonStyle = style;
    info.state = state;
    info.triggers = triggers;
    info.markMode = markMode;
    info.userData = userData;
    return info;
}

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

// TWM_GETBUTTONIMAGEINFO: what a button's picture is made from, one source
// per image set.
struct ToolImageSource {
    int kind;        // out: 1 a resource id, 0 a name
    UINT id;         // out: the id (kind 1)
    int nameLength;  // out: the name's length without its terminator (kind 0)
};
struct ToolButtonImageInfo {
    BOOL hasStrip;            // out: the picture is cut from a strip
    int imageIndex;           // out: its place in the strip, -1 when not a strip
    INT_PTR count;            // in: room in sources; 0 or at least the image-set count
    ToolImageSource* sources;
    BYTE reserved[16];
};

// TWM_GETBUTTONIMAGENAME: the name of one image set's bitmap, copied with its
// terminator (the caller sizes the buffer from ToolImageSource::nameLength).
struct ToolImageNameRequest {
    int set;
    char* buffer;
};

// The argument of TWM_FINDBUTTONS when the indices are wanted.
struct ToolFoundButtons {
    INT_PTR capacity;
    int* indexes;
};

// The arguments of TWM_GETITEMEXTRA and TWM_SETITEMEXTRA.
struct ToolExtraData {
    INT_PTR size;
    void* data;
};

// The argument of TWM_GETITEMRECORD: size 0 asks for the length.
struct ToolItemRecordRequest {
    std::int32_t index;
    std::int32_t size;
    void* buffer;
};

// The argument of TWM_SETBUTTONBITMAPS: one strip per image set, and which
// image of the strip each listed button takes.
struct ToolStrip {
    LPCSTR name;
    int cx, cy;
};
struct ToolStripImage {
    int button;
    int image;
};
struct ToolStripImages {
    INT_PTR stripCount;
    const ToolStrip* strips;
    INT_PTR imageCount;
    const ToolStripImage* images;
};

// The argument of TWM_SETBUTTONTEXTS: fields of one TAB-separated string.
struct ToolTextField {
    int button;
    int field;
};
struct ToolTextFields {
    LPCWSTR text;  // or a string id (at most 0xFFFF)
    INT_PTR count;
    const ToolTextField* fields;
};

// Registers the window class for the instance; nothing when it exists.
bool RegisterToolWindowClass(HINSTANCE instance);
