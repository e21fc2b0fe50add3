#pragma once
// CPrinterInfoCache: the main window's copy of the shared current printer
// (its DEVNAMES and DEVMODE blocks, from the printer library) with the page
// margins of the page setup dialog (template 4006), and the queries that
// printing asks of that printer: its paper's name, its largest copy count,
// a device context and how many characters fit on a line. Errors come back
// as message codes, never shown here.
#include <windows.h>

#include <cstdint>
#include <string>

namespace printer_info {
constexpr std::uint32_t kNoPrinterBlock = 0x01010001;  // no printer block, or no matching paper
constexpr std::uint32_t kLockFailed = 0x0101000A;
constexpr std::uint32_t kPrinterProblem = 0x01040A34;  // no printer, cannot open it, driver refused
constexpr std::uint32_t kPrinterFailed = 0x0F8010BD;   // any other failure, no DC or no capabilities
constexpr std::uint32_t kNoWidth = 0x0F8010C2;         // the margins leave no width
constexpr std::uint32_t kCancelled = 0xFFFFFFFFu;      // the page setup was cancelled
}  // namespace printer_info

// The printer library's result as a message code (0 for success).
std::uint32_t MapPrinterInfoError(int code);
// The copy limit from the driver's answer: at least 1, at most 999.
int ClampMaxCopies(int reported);
// The driver's copy limit for a device on a port.
int GetMaxCopiesFromNames(const wchar_t* device, const wchar_t* port);
// The name of the paper a device mode asks for ("   縦方向"/"   横方向"
// after it), the driver's paper names read through device and port.
std::uint32_t PaperNameOf(const DEVMODEW* mode, const wchar_t* device, const wchar_t* port, std::wstring& name);

// Page margins in 0.01 mm, as the page setup dialog returns them.
struct CPageMargins {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // The paper of a printer DC in 0.01 mm.
    static std::uint32_t GetPaperSize(HDC dc, std::int32_t& width, std::int32_t& height);
    // Half-width characters of a height (0.1 pt) that fit between the
    // side margins of a paper width (0.01 mm).
    std::uint32_t CharsPerLine(std::int32_t paperWidth, int charHeight, int& count) const;
    // Counted on the margins kept inside what the printer can print.
    std::uint32_t GetCharsPerLine(HDC dc, int charHeight, int& count) const;
    // Each margin at least the printer's unprintable strip on its side, so
    // that nothing is laid out where the printer cannot print.
    CPageMargins KeptPrintable(HDC dc) const;
};

class CPrinterInfoCache {
public:
    static constexpr UINT kPageSetupTemplate = 4006;
    enum : int { kDeviceName = 13077, kDeviceLabel = 13078 };

    CPrinterInfoCache() = default;
    ~CPrinterInfoCache() { Free(); }
    CPrinterInfoCache(const CPrinterInfoCache&) = delete;
    CPrinterInfoCache& operator=(const CPrinterInfoCache&) = delete;

    // The cached blocks (loaded when missing, reloaded when stale); the
    // cache keeps owning them.
    std::uint32_t GetHandles(HGLOBAL* devNames, HGLOBAL* devMode);
    void Ensure() { GetHandles(nullptr, nullptr); }
    // The printer changed: the blocks go, or are marked stale while the page
    // setup dialog still uses them.
    void Invalidate();
    void Free();
    bool IsLoaded() const { return devNames_ != nullptr; }

    // The page setup dialog; OK makes its printer the shared one.
    std::uint32_t PageSetup(HWND owner);
    // copies above 0 go into the device mode of this DC alone; an
    // information context serves measuring and previews.
    std::uint32_t CreatePrinterDC(HDC* dc, int copies = 0, bool informationOnly = false);
    std::uint32_t GetCharsPerLine(int charHeight, int* count);
    std::uint32_t GetPaperName(std::wstring& name);
    std::uint32_t GetMaxCopies(std::int16_t* copies);

    // Until the page setup sets others, 10 mm on every side: a printer that
    // says it prints to the edge (a PDF printer) may still be printed out on
    // one that cannot, and the list's table must not lie where it cuts off.
    static constexpr std::int32_t kStartMargin = 1000;
    CPageMargins margins{kStartMargin, kStartMargin, kStartMargin, kStartMargin};

private:
    HGLOBAL devNames_ = nullptr;
    HGLOBAL devMode_ = nullptr;
    bool dialogOpen_ = false;
    bool stale_ = false;
};

// The page setup's hooks: the device name and the input method off for the
// paper and margin fields; a sample of table text in the page picture.
UINT_PTR CALLBACK PageSetupHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK PageSetupPaintHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The current printer's name; empty when there is none or it cannot be read.
std::wstring CurrentPrinterName();

// The program's one cache.
CPrinterInfoCache& ProgramPrinterCache();
