/*
 * Keeps one printer choice in the registry and converts it to and from the global memory blocks
 * used by the Windows print dialogs. Reading takes only the device name and device mode from the
 * key; the driver, the port and a mode checked by the driver come afresh from the spooler through
 * OpenPrinterChoice. When that fails, the default printer is opened the same way and written back,
 * so a mere read can change the registry. Each complete store also raises a counter beside the
 * values.
 */
#include "printer/win/SharedPrinter.h"

#include <winspool.h>

#include <cstring>

#include "misc/win/ScopedHandle.h"
#include "printer/Ppm.h"
#include "printer/win/Spooler.h"

namespace qn::printer {
namespace {

// One string for the whole process, built on first use. It has no lock, and SharedPrinterKey
// returns a reference to it, so the key should be changed only while no other thread uses it.
std::wstring& KeyName()
{
    static std::wstring key = L"Software\\Corvanta\\Common\\Printer";
    return key;
}

std::wstring ReadString(HKEY key, const wchar_t* name)
{
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return {};
    // The size is in bytes, and registry text may lack its terminator, hence one extra zero
    // character. "Laser" stored without one is 10 bytes and gets 6 characters; the resize below
    // then cuts the text at the first zero.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    // The size of the first call is the limit here: a value that grew in between makes the read
    // fail, and the result is empty.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return {};
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::vector<BYTE> ReadBinary(HKEY key, const wchar_t* name)
{
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY)
        return {};
    std::vector<BYTE> bytes(size);
    if (RegQueryValueExW(key, name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return {};
    // The second read reports the bytes it really delivered, which can be fewer if the value was
    // replaced by a shorter one.
    bytes.resize(size);
    return bytes;
}

// A stored device mode is used only when its sizes agree with its length.
bool WholeDevMode(const std::vector<BYTE>& bytes)
{
    // dmSize and dmDriverExtra lie before dmFields, so this length must be certain before either
    // can be read.
    if (bytes.size() < offsetof(DEVMODEW, dmFields) + sizeof(DWORD))
        return false;
    const auto* mode = reinterpret_cast<const DEVMODEW*>(bytes.data());
    // The match must be exact: a dmSize of 220 with 1000 driver bytes needs 1220 stored bytes, and
    // 1219 or 1221 are refused.
    return mode->dmSize >= offsetof(DEVMODEW, dmFields) + sizeof(DWORD) &&
           static_cast<std::size_t>(mode->dmSize) + mode->dmDriverExtra == bytes.size();
}

std::wstring DefaultPrinterName()
{
    DWORD size = 0;
    // The first call fails by design and sets size to the characters needed, terminator included.
    // It stays 0 when there is no default printer or the spooler library is absent.
    spooler::GetDefaultPrinter(nullptr, &size);
    if (size == 0)
        return {};
    std::wstring name(size, L'\0');
    if (!spooler::GetDefaultPrinter(name.data(), &size))
        return {};
    name.resize(wcsnlen(name.c_str(), name.size()));
    return name;
}

// Tells ScopedHandle how to treat printer handles: the empty value is null, not
// INVALID_HANDLE_VALUE, and closing goes through the spooler wrapper.
struct PrinterTraits {
    using Handle = HANDLE;
    static HANDLE Empty() { return nullptr; }
    static bool Valid(HANDLE h) { return h != nullptr; }
    static void Close(HANDLE h) { spooler::ClosePrinter(h); }
};

}  // namespace

const std::wstring& SharedPrinterKey() { return KeyName(); }
void SetSharedPrinterKey(std::wstring key) { KeyName() = std::move(key); }

// The printer must open and its driver must deliver a device mode, or the result is empty and code
// says which step failed. Driver and port names are less strict: if GetPrinter fails they stay
// empty and the choice is still returned.
std::optional<PrinterChoice> OpenPrinterChoice(const std::wstring& device, const DEVMODEW* mode, int& code)
{
    misc::ScopedHandle<PrinterTraits> printer;
    if (device.empty() || !spooler::OpenPrinter(const_cast<wchar_t*>(device.c_str()), printer.Receive(), nullptr)) {
        code = PPM_CANNOT_OPEN;
        return std::nullopt;
    }
    PrinterChoice choice;
    choice.device = device;
    DWORD needed = 0;
    spooler::GetPrinter(printer.Get(), 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed ? needed : 1);
    if (needed && spooler::GetPrinter(printer.Get(), 2, info.data(), needed, &needed)) {
        const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
        // The names point into info, which is gone after the return, so they are copied.
        choice.driver = p->pDriverName ? p->pDriverName : L"";
        choice.port = p->pPortName ? p->pPortName : L"";
    }
    const LONG size =
        spooler::DocumentProperties(nullptr, printer.Get(), const_cast<wchar_t*>(device.c_str()), nullptr, nullptr, 0);
    if (size <= 0) {
        code = PPM_BAD_DEVMODE;
        return std::nullopt;
    }
    choice.devMode.assign(static_cast<std::size_t>(size), 0);
    auto* out = reinterpret_cast<DEVMODEW*>(choice.devMode.data());
    // With an input mode the driver merges it into its own settings and corrects what it can't
    // use; without one it writes its defaults.
    const DWORD how = mode ? DM_IN_BUFFER | DM_OUT_BUFFER : DM_OUT_BUFFER;
    if (spooler::DocumentProperties(nullptr, printer.Get(), const_cast<wchar_t*>(device.c_str()), out,
                                    const_cast<DEVMODEW*>(mode), how) != IDOK) {
        code = PPM_BAD_DEVMODE;
        return std::nullopt;
    }
    // A driver may ask for more room than it fills. If it asked for 1300 bytes and wrote 220 +
    // 1000, the mode is cut to 1220, since WholeDevMode would refuse the longer block when it is
    // read back.
    choice.devMode.resize(std::min<std::size_t>(choice.devMode.size(), out->dmSize + out->dmDriverExtra));
    code = PPM_OK;
    return choice;
}

std::optional<PrinterChoice> CurrentPrinter(int& code)
{
    misc::UniqueRegistryKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyName().c_str(), 0, KEY_READ, key.Receive()) == ERROR_SUCCESS) {
        const std::wstring device = ReadString(key.Get(), L"Device");
        const std::vector<BYTE> stored = ReadBinary(key.Get(), L"DevMode");
        // A damaged or missing mode doesn't discard the stored printer; it is opened with its
        // default settings instead.
        const DEVMODEW* mode = WholeDevMode(stored) ? reinterpret_cast<const DEVMODEW*>(stored.data()) : nullptr;
        if (!device.empty()) {
            if (auto choice = OpenPrinterChoice(device, mode, code))
                return choice;
        }
    }
    // Reached when the key or device name is missing or the stored printer can't be opened. An
    // error code left by that attempt is overwritten below.
    const std::wstring fallback = DefaultPrinterName();
    if (fallback.empty()) {
        code = PPM_NO_PRINTER;
        return std::nullopt;
    }
    auto choice = OpenPrinterChoice(fallback, nullptr, code);
    // Stored so that the next read, in any process, finds this printer. The result is ignored
    // because the choice is usable even if it could not be saved.
    if (choice)
        StoreCurrentPrinter(*choice);
    return choice;
}

bool StoreCurrentPrinter(const PrinterChoice& choice)
{
    misc::UniqueRegistryKey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyName().c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    // The registry wants the byte length with the terminator: "Laser" is stored as 12 bytes.
    auto put = [&](const wchar_t* name, const std::wstring& text) {
        return RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    };
    // A missing counter leaves 0 here, so the first store writes 1.
    DWORD changed = 0, size = sizeof changed, type = 0;
    RegQueryValueExW(key.Get(), L"Changed", nullptr, &type, reinterpret_cast<BYTE*>(&changed), &size);
    ++changed;
    // The chain stops at the first failure, and the counter comes last, so it moves only when the
    // other values are all written. A failure midway leaves the earlier ones changed.
    return put(L"Device", choice.device) && put(L"Driver", choice.driver) && put(L"Port", choice.port) &&
           RegSetValueExW(key.Get(), L"DevMode", 0, REG_BINARY, choice.devMode.data(),
                          static_cast<DWORD>(choice.devMode.size())) == ERROR_SUCCESS &&
           RegSetValueExW(key.Get(), L"Changed", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&changed),
                          sizeof changed) == ERROR_SUCCESS;
}

bool ToGlobalBlocks(const PrinterChoice& choice, HGLOBAL* devNames, HGLOBAL* devMode)
{
    // The three extra characters are the terminators of the three names.
    const std::size_t chars = choice.driver.size() + choice.device.size() + choice.port.size() + 3;
    HGLOBAL names = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + chars * sizeof(wchar_t));
    HGLOBAL mode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, choice.devMode.size());
    auto* n = names ? static_cast<BYTE*>(GlobalLock(names)) : nullptr;
    auto* m = mode ? static_cast<BYTE*>(GlobalLock(mode)) : nullptr;
    // Either block may have failed to allocate or to lock, so each step is undone on its own; the
    // output parameters stay untouched.
    if (!n || !m) {
        if (n)
            GlobalUnlock(names);
        if (m)
            GlobalUnlock(mode);
        if (names)
            GlobalFree(names);
        if (mode)
            GlobalFree(mode);
        return false;
    }
    auto* header = reinterpret_cast<DEVNAMES*>(n);
    auto* text = reinterpret_cast<wchar_t*>(n);
    // DEVNAMES offsets count characters from the start of the block, not bytes. The header takes 8
    // bytes, so text begins at 4; "Drv", "Laser" and "LPT1:" then land at 4, 8 and 14.
    WORD at = sizeof(DEVNAMES) / sizeof(wchar_t);
    auto place = [&](const std::wstring& s) {
        const WORD start = at;
        std::memcpy(text + at, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
        at = static_cast<WORD>(at + s.size() + 1);
        return start;
    };
    header->wDriverOffset = place(choice.driver);
    header->wDeviceOffset = place(choice.device);
    header->wOutputOffset = place(choice.port);
    std::memcpy(m, choice.devMode.data(), choice.devMode.size());
    // The blocks are handed over unlocked, and from here the caller owns them and must free them.
    GlobalUnlock(names);
    GlobalUnlock(mode);
    *devNames = names;
    *devMode = mode;
    return true;
}

// Reads both blocks within the limits GlobalSize reports and copies everything out; the caller
// keeps the blocks and still has to free them.
std::optional<PrinterChoice> FromGlobalBlocks(HGLOBAL devNames, HGLOBAL devMode)
{
    if (!devNames || !devMode)
        return std::nullopt;
    const SIZE_T namesSize = GlobalSize(devNames), modeSize = GlobalSize(devMode);
    if (namesSize < sizeof(DEVNAMES) || modeSize < offsetof(DEVMODEW, dmFields) + sizeof(DWORD))
        return std::nullopt;
    PrinterChoice choice;
    const auto* n = static_cast<const BYTE*>(GlobalLock(devNames));
    const auto* m = static_cast<const BYTE*>(GlobalLock(devMode));
    bool ok = n && m;
    if (ok) {
        const auto* header = reinterpret_cast<const DEVNAMES*>(n);
        const auto* text = reinterpret_cast<const wchar_t*>(n);
        const std::size_t limit = namesSize / sizeof(wchar_t);
        // An offset beyond the block gives an empty string, and a name without terminator ends at
        // the block's end. In a block of 40 bytes the limit is 20 characters, so offset 14 can
        // yield at most 6.
        auto at = [&](WORD offset) {
            if (offset >= limit)
                return std::wstring();
            return std::wstring(text + offset, wcsnlen(text + offset, limit - offset));
        };
        choice.driver = at(header->wDriverOffset);
        choice.device = at(header->wDeviceOffset);
        choice.port = at(header->wOutputOffset);
        const auto* mode = reinterpret_cast<const DEVMODEW*>(m);
        const std::size_t whole = static_cast<std::size_t>(mode->dmSize) + mode->dmDriverExtra;
        // The block may be longer than the mode, because GlobalAlloc can round sizes up; only the
        // bytes the mode claims are copied. An empty device name fails, while an empty driver or
        // port is accepted.
        ok = !choice.device.empty() && whole <= modeSize && mode->dmSize >= offsetof(DEVMODEW, dmFields) + sizeof(DWORD);
        if (ok)
            choice.devMode.assign(m, m + whole);
    }
    if (n)
        GlobalUnlock(devNames);
    if (m)
        GlobalUnlock(devMode);
    if (!ok)
        return std::nullopt;
    return choice;
}

}  // namespace qn::printer
