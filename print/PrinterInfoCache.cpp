/*
 * Keeps the chosen printer's DEVNAMES and DEVMODE blocks and works from them: device contexts,
 * paper name, copy limit, characters per line and the page setup dialog. Methods that need the
 * blocks go through GetHandles, which fetches them from the printer library when none are held.
 * Invalidate frees them, or only marks them stale while the dialog is open, and a later GetHandles
 * fetches anew. Status results are 0 for success or a printer_info code.
 */
#include "print/PrinterInfoCache.h"

#include <algorithm>

#include <commdlg.h>
#include <winspool.h>

#include <vector>

#include "framework/FwState.h"
#include "framework/FwWinApp.h"
#include "misc/win/CommonDialogs.h"
#include "print/core/PaperMargins.h"
#include "printer/Ppm.h"
#include "printer/win/SharedPrinter.h"
#include "printer/win/Spooler.h"
#include "uilib/dialog/QxInputMethod.h"

using namespace printer_info;

namespace {

constexpr std::size_t kPaperNameChars = 64;

// A locked global block, unlocked when it goes.
template <class T>
class Locked {
public:
    // A null block and a failed lock both leave get() null, so it has to be tested before the
    // arrow is used.
    explicit Locked(HGLOBAL block) : block_(block), data_(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
    ~Locked()
    {
        if (data_)
            GlobalUnlock(block_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    T* operator->() const { return data_; }
    T* get() const { return data_; }

private:
    HGLOBAL block_;
    T* data_;
};

const wchar_t* NamesText(const DEVNAMES* names, WORD offset)
{
    // DEVNAMES offsets count characters, not bytes, from the start of the structure, so the cast
    // must come before the addition.
    return reinterpret_cast<const wchar_t*>(names) + offset;
}

// The framework's modeless windows, off while a modal system dialog runs.
void EnableModeless(bool enable)
{
    if (CFwWinApp* app = FwGetApp())
        app->EnableModeless(enable ? TRUE : FALSE);
}

}  // namespace

std::uint32_t MapPrinterInfoError(int code)
{
    switch (code) {
    case PPM_OK: return 0;
    case PPM_NO_MEMORY:
    case PPM_LOCK_FAILED: return kLockFailed;
    case PPM_NO_PRINTER:
    case PPM_CANNOT_OPEN:
    case PPM_BAD_DEVMODE: return kPrinterProblem;
    // Codes not listed above count as a failure too, never as success.
    default: return kPrinterFailed;
    }
}

// Turns a driver's answer into a limit from 1 to 999: the -1 of a failed DeviceCapabilities call
// gives 1, 250 stays 250 and 9999 gives 999.
int ClampMaxCopies(int reported)
{
    if (reported <= 0)
        return 1;
    return reported >= 1000 ? 999 : reported;
}

int GetMaxCopiesFromNames(const wchar_t* device, const wchar_t* port)
{
    return ClampMaxCopies(
        static_cast<int>(qn::printer::spooler::DeviceCapabilities(device, port, DC_COPIES, nullptr, nullptr)));
}

std::uint32_t PaperNameOf(const DEVMODEW* mode, const wchar_t* device, const wchar_t* port, std::wstring& name)
{
    if (!mode || mode->dmFields == 0)
        return kNoPrinterBlock;
    // A size of 0 is answered without asking the driver, and the name gets no orientation ending.
    if (mode->dmPaperSize == 0) {
        name = L"ﾕｰｻﾞｰ定義用紙";
        return 0;
    }
    // Without a buffer the call only returns the number of papers, which sizes both arrays below.
    const int count = qn::printer::spooler::DeviceCapabilities(device, port, DC_PAPERS, nullptr, nullptr);
    if (count <= 0)
        return kNoPrinterBlock;
    std::vector<WORD> papers(static_cast<std::size_t>(count));
    std::vector<wchar_t> names(static_cast<std::size_t>(count) * kPaperNameChars + 1, L'\0');
    // Numbers and names are matched by index, so both calls must return the count the arrays were
    // sized for; otherwise a name could belong to another paper.
    if (qn::printer::spooler::DeviceCapabilities(device, port, DC_PAPERS, reinterpret_cast<wchar_t*>(papers.data()),
                                                 nullptr) != count ||
        qn::printer::spooler::DeviceCapabilities(device, port, DC_PAPERNAMES, names.data(), nullptr) != count)
        return kNoPrinterBlock;
    for (int i = 0; i < count; ++i) {
        if (papers[static_cast<std::size_t>(i)] != mode->dmPaperSize)
            continue;
        // Each name fills its 64 characters, ended early by a zero.
        const wchar_t* slot = names.data() + static_cast<std::size_t>(i) * kPaperNameChars;
        std::wstring paper(slot, kPaperNameChars);
        // A name that uses all 64 characters has no zero, and then the whole slot is the name.
        paper.resize(paper.find(L'\0') == std::wstring::npos ? kPaperNameChars : paper.find(L'\0'));
        name = paper + (mode->dmOrientation == DMORIENT_PORTRAIT ? L"   縦方向" : L"   横方向");
        return 0;
    }
    return kNoPrinterBlock;
}

std::uint32_t CPageMargins::GetPaperSize(HDC dc, std::int32_t& width, std::int32_t& height)
{
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH), physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    if (dpiX <= 0 || dpiY <= 0 || physicalWidth <= 0 || physicalHeight <= 0)
        return kPrinterFailed;
    // An inch is 2540 units of 0.01 mm: 4960 pixels at 600 dpi give 4960 * 2540 / 600 = 20997, or
    // 209.97 mm. The product is formed in 64 bits so that large pixel counts do not overflow.
    width = static_cast<std::int32_t>(static_cast<std::int64_t>(physicalWidth) * 2540 / dpiX);
    height = static_cast<std::int32_t>(static_cast<std::int64_t>(physicalHeight) * 2540 / dpiY);
    return 0;
}

std::uint32_t CPageMargins::CharsPerLine(std::int32_t paperWidth, int charHeight, int& count) const
{
    // 0.1 pt to 0.01 mm.
    const std::int64_t height = static_cast<std::int64_t>(charHeight) * 2540 / 720;
    if (height <= 0)
        return kNoPrinterBlock;
    const std::int64_t usable = static_cast<std::int64_t>(paperWidth) - left - right;
    if (usable <= 0)
        return kNoWidth;
    // A character is taken as half as wide as it is high, hence the 2. With charHeight 100 the
    // height is 352; paper 21000 wide with margins of 1000 on both sides leaves 19000, and 38000 /
    // 352 gives 107 characters.
    count = static_cast<int>(2 * usable / height);
    return 0;
}

std::uint32_t CPageMargins::GetCharsPerLine(HDC dc, int charHeight, int& count) const
{
    // Tested before the device context is measured, so a height that rounds to nothing is reported
    // as such even if the measuring would fail as well.
    if (charHeight * 2540 / 720 <= 0)
        return kNoPrinterBlock;
    std::int32_t width = 0, height = 0;
    if (const std::uint32_t code = GetPaperSize(dc, width, height))
        return code;
    // Margins narrower than the printer can reach are widened first, so the count covers only what
    // can be printed.
    return KeptPrintable(dc).CharsPerLine(width, charHeight, count);
}

// Returns the larger of margin and unprintable strip for each side and leaves this object
// unchanged: with a strip of 423, a margin of 300 becomes 423 and one of 1000 stays.
CPageMargins CPageMargins::KeptPrintable(HDC dc) const
{
    const UnprintableStrips strips = UnprintableStripsOf(
        GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT), GetDeviceCaps(dc, HORZRES),
        GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY),
        GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
    return {std::max(left, strips.left), std::max(top, strips.top), std::max(right, strips.right),
            std::max(bottom, strips.bottom)};
}

// Lends the two blocks; either pointer may be null when the caller does not want that one. The
// handles stay the cache's, so callers must not free them or keep them past an Invalidate.
std::uint32_t CPrinterInfoCache::GetHandles(HGLOBAL* devNames, HGLOBAL* devMode)
{
    if (stale_) {
        Free();
        stale_ = false;
    }
    if (!devNames_) {
        const int result = PPM_GetPRMNPrinterInfo(&devNames_, &devMode_);
        // A failed fetch may have filled one block, so both are dropped; the null devNames_ makes
        // the next call try again.
        if (const std::uint32_t code = MapPrinterInfoError(result)) {
            Free();
            return code;
        }
    }
    if (devNames)
        *devNames = devNames_;
    if (devMode)
        *devMode = devMode_;
    return 0;
}

void CPrinterInfoCache::Invalidate()
{
    // With nothing held there is nothing to mark stale, as the next access fetches anyway.
    if (!devNames_ && !devMode_)
        return;
    // The open dialog still works on the blocks; they go at the next access.
    if (dialogOpen_)
        stale_ = true;
    else
        Free();
}

// Nulling each handle makes a second call harmless and tells GetHandles to fetch again.
void CPrinterInfoCache::Free()
{
    for (HGLOBAL* block : {&devNames_, &devMode_}) {
        if (*block)
            GlobalFree(*block);
        *block = nullptr;
    }
}

std::uint32_t CPrinterInfoCache::PageSetup(HWND owner)
{
    if (const std::uint32_t code = GetHandles(nullptr, nullptr))
        return code;
    PAGESETUPDLGW setup{};
    setup.lStructSize = sizeof(setup);
    // Margins in 0.01 mm whatever the locale's measure.
    setup.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS | PSD_DISABLEPRINTER | PSD_ENABLEPAGESETUPHOOK |
                  PSD_ENABLEPAGESETUPTEMPLATE | PSD_ENABLEPAGEPAINTHOOK;
    setup.hDevMode = devMode_;
    setup.hDevNames = devNames_;
    setup.rtMargin = {margins.left, margins.top, margins.right, margins.bottom};
    setup.hInstance = GetModuleHandleW(nullptr);
    setup.lpPageSetupTemplateName = MAKEINTRESOURCEW(kPageSetupTemplate);
    setup.lpfnPageSetupHook = PageSetupHook;
    setup.lpfnPagePaintHook = PageSetupPaintHook;
    // The dialog belongs to the popup last active over the owner, so it does not open behind one.
    setup.hwndOwner = owner ? GetLastActivePopup(owner) : nullptr;

    // From here to the matching call at the end there must be no early return, or the modeless
    // windows would stay disabled.
    EnableModeless(false);
    dialogOpen_ = true;
    std::uint32_t result = 0;
    if (qn::misc::dialogs::PageSetupDlg(&setup)) {
        margins = {setup.rtMargin.left, setup.rtMargin.top, setup.rtMargin.right, setup.rtMargin.bottom};
        // The dialog may hand back blocks of its own in place of ours.
        devNames_ = setup.hDevNames;
        devMode_ = setup.hDevMode;
        // The new margins are kept even when the library does not take the printer; only the
        // result tells of it.
        if (PPM_SetPRMNPrinterInfo(devNames_, devMode_) != PPM_OK)
            result = kPrinterFailed;
    } else {
        // The dialog may have replaced the blocks even when it was cancelled, so the handles are
        // taken back here too.
        devNames_ = setup.hDevNames;
        devMode_ = setup.hDevMode;
        // The extended error is 0 when the user merely closed or cancelled the dialog, which tells
        // that from a failure.
        result = qn::misc::dialogs::CommDlgExtendedError() ? kPrinterFailed : kCancelled;
    }
    // The next access reads the printer library's printer afresh.
    Invalidate();
    // Cleared only after Invalidate, which therefore just marks the blocks stale; the next
    // GetHandles frees them.
    dialogOpen_ = false;
    EnableModeless(true);
    return result;
}

// On success the caller owns the context and must release it with DeleteDC; on failure *dc is
// null. With copies at 0 or less the DEVMODE is used as it stands. An information context answers
// queries but cannot be drawn on.
std::uint32_t CPrinterInfoCache::CreatePrinterDC(HDC* dc, int copies, bool informationOnly)
{
    *dc = nullptr;
    if (const std::uint32_t code = GetHandles(nullptr, nullptr))
        return code;
    if (!devNames_)
        return kNoPrinterBlock;
    const Locked<const DEVNAMES> names(devNames_);
    const Locked<const DEVMODEW> mode(devMode_);
    if (!names.get())
        return kLockFailed;
    // Without a DEVMODE this stays null, and the context is made with the driver's defaults.
    const DEVMODEW* used = mode.get();
    std::vector<BYTE> copy;
    if (used && copies > 0) {
        // The copy count goes into a copy, so the cached block keeps its own. The driver's private
        // data follows the public structure, so dmDriverExtra bytes must be copied along.
        copy.assign(reinterpret_cast<const BYTE*>(used),
                    reinterpret_cast<const BYTE*>(used) + used->dmSize + used->dmDriverExtra);
        auto* changed = reinterpret_cast<DEVMODEW*>(copy.data());
        changed->dmCopies = static_cast<short>(copies);
        // Without this bit the driver need not look at dmCopies.
        changed->dmFields |= DM_COPIES;
        used = changed;
    }
    const wchar_t* driver = NamesText(names.get(), names->wDriverOffset);
    const wchar_t* device = NamesText(names.get(), names->wDeviceOffset);
    const wchar_t* port = NamesText(names.get(), names->wOutputOffset);
    *dc = informationOnly ? CreateICW(driver, device, port, used) : CreateDCW(driver, device, port, used);
    return *dc ? 0 : kPrinterFailed;
}

std::uint32_t CPrinterInfoCache::GetCharsPerLine(int charHeight, int* count)
{
    HDC dc = nullptr;
    if (const std::uint32_t code = CreatePrinterDC(&dc))
        return code;
    // *count is written only on success; the context is deleted either way.
    const std::uint32_t code = margins.GetCharsPerLine(dc, charHeight, *count);
    DeleteDC(dc);
    return code;
}

std::uint32_t CPrinterInfoCache::GetPaperName(std::wstring& name)
{
    if (const std::uint32_t code = GetHandles(nullptr, nullptr))
        return code;
    // Both blocks are needed here: the paper number is in DEVMODE, while the device and port to
    // ask are in DEVNAMES.
    if (!devMode_ || !devNames_)
        return kNoPrinterBlock;
    const Locked<const DEVMODEW> mode(devMode_);
    const Locked<const DEVNAMES> names(devNames_);
    if (!mode.get() || !names.get())
        return kLockFailed;
    return PaperNameOf(mode.get(), NamesText(names.get(), names->wDeviceOffset),
                       NamesText(names.get(), names->wOutputOffset), name);
}

// The clamped limit is at most 999, so narrowing it to 16 bits loses nothing.
std::uint32_t CPrinterInfoCache::GetMaxCopies(std::int16_t* copies)
{
    if (const std::uint32_t code = GetHandles(nullptr, nullptr))
        return code;
    if (!devNames_)
        return kNoPrinterBlock;
    const Locked<const DEVNAMES> names(devNames_);
    if (!names.get())
        return kLockFailed;
    *copies = static_cast<std::int16_t>(
        GetMaxCopiesFromNames(NamesText(names.get(), names->wDeviceOffset), NamesText(names.get(), names->wOutputOffset)));
    return 0;
}

UINT_PTR CALLBACK PageSetupHook(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    // Only with WM_INITDIALOG does lParam point to the setup structure. Returning 0 leaves the
    // message to the dialog's own handling.
    if (message != WM_INITDIALOG)
        return 0;
    const auto* setup = reinterpret_cast<const PAGESETUPDLGW*>(lParam);
    if (setup && setup->hDevNames) {
        const Locked<const DEVNAMES> names(setup->hDevNames);
        if (names.get())
            SetDlgItemTextW(dialog, CPrinterInfoCache::kDeviceName, NamesText(names.get(), names->wDeviceOffset));
    }
    // Sizes and lengths are typed in half-width digits.
    for (int id : {1137, 1138, 1155, 1156, 1157, 1158})
        if (HWND item = GetDlgItem(dialog, id))
            GetInputMethodCalls().associateContext(item, nullptr);
    return 0;
}

// Draws the sample page's text area itself. Returning 1 keeps the dialog from drawing its own
// sample text, so an area too small for one cell stays blank; 0 leaves the other parts of the page
// to the dialog.
UINT_PTR CALLBACK PageSetupPaintHook(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PSD_GREEKTEXTRECT)
        return 0;
    HDC dc = reinterpret_cast<HDC>(wParam);
    const auto* given = reinterpret_cast<const RECT*>(lParam);
    if (!dc || !given)
        return 1;
    RECT area = *given;
    InflateRect(&area, -2, -2);
    if (IsRectEmpty(&area))
        return 1;
    // Cells are 20 by 5 pixels and only whole ones are drawn: an area of 130 by 47 gets 6 columns
    // and 9 rows.
    const int columns = (area.right - area.left) / 20, rows = (area.bottom - area.top) / 5;
    if (columns <= 0 || rows <= 0)
        return 1;
    // A table of sample text standing for a printed list.
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HFONT font = CreateFontW(5, 2, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const int right = area.left + columns * 20, bottom = area.top + rows * 5;
    // Rectangle leaves out its right and bottom edge, so 1 is added to put the border on the last
    // grid lines.
    Rectangle(dc, area.left, area.top, right + 1, bottom + 1);
    for (int c = 1; c < columns; ++c) {
        MoveToEx(dc, area.left + c * 20, area.top, nullptr);
        LineTo(dc, area.left + c * 20, bottom);
    }
    for (int r = 1; r < rows; ++r) {
        MoveToEx(dc, area.left, area.top + r * 5, nullptr);
        LineTo(dc, right, area.top + r * 5);
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Row 0 holds headings; below it the two samples alternate like a chessboard, so
            // column 0 of row 1 gets the digits and column 1 the letters.
            const wchar_t* text = r == 0 ? L"Koumoku" : (c + r) % 2 ? L"1234" : L"a b c d e";
            TextOutW(dc, area.left + c * 20, area.top + r * 5, text, lstrlenW(text));
        }
    SetBkMode(dc, oldMode);
    // The old pen and font go back first, since GDI objects must not be deleted while selected
    // into a context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(font);
    return 1;
}

CPrinterInfoCache& ProgramPrinterCache()
{
    // Made at the first call and kept until the program ends, so callers share one set of blocks
    // and margins.
    static CPrinterInfoCache cache;
    return cache;
}

// Asks the printer library directly, not the cache. No printer gives an empty name, and the reason
// in code is not passed on.
std::wstring CurrentPrinterName()
{
    int code = 0;
    const auto printer = qn::printer::CurrentPrinter(code);
    return printer ? printer->device : std::wstring();
}
