/*
 * Collects installed fonts into records and serves them by a position counted from 1.
 * CQxFontList::Enumerate loads the printer module when the key asks for it, runs the current
 * enumerator on that device context and then applies the kind filter. The standard enumerator
 * gathers faces through the FontFound callback, sorts them and drops duplicates. The enumerator is
 * a replaceable function shared by all lists.
 */
#include "uilib/text/QxFontList.h"

#include <algorithm>
#include <utility>

#include "uilib/base/ProgramFolder.h"

namespace {

struct EnumerationState {
    DWORD flags;
    std::vector<QxFontRecord>* fonts;
};

// Returns 1 even for a face it skips, since 0 would end the enumeration.
int CALLBACK FontFound(const LOGFONTW* logFont, const TEXTMETRICW*, DWORD fontType, LPARAM lParam) {
    auto* state = reinterpret_cast<EnumerationState*>(lParam);
    const wchar_t* face = logFont->lfFaceName;
    if ((state->flags & kQxFontsNoVertical) && face[0] == L'@')
        return 1;
    // A face comes once for each character set it has.
    const DWORD scripts = state->flags & (kQxFontsWestern | kQxFontsJapanese);
    // Stays 0 for other character sets, so those faces are dropped as soon as either script flag
    // is set.
    DWORD script = 0;
    if (logFont->lfCharSet == SHIFTJIS_CHARSET)
        script = kQxFontsJapanese;
    else if (logFont->lfCharSet == ANSI_CHARSET)
        script = kQxFontsWestern;
    if (scripts && !(scripts & script))
        return 1;
    // TrueType is tested first, so a font reported as both TrueType and device counts as kind 1.
    DWORD kind = (fontType & TRUETYPE_FONTTYPE) ? 1 : (fontType & DEVICE_FONTTYPE) ? 2 : 3;
    DWORD wanted = kind == 1 ? kQxFontsTrueType : kind == 2 ? kQxFontsDevice : kQxFontsRaster;
    if (!(state->flags & wanted) || !face[0])
        return 1;
    // The shift puts the kind where FontRecordKind reads it: raster, 3, is stored as 0x300.
    state->fonts->push_back({kind << 8, fontType & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE | RASTER_FONTTYPE), face});
    return 1;
}

QxFontEnumerator& CurrentEnumerator() {
    // Made on the first call and returned by reference, so that SetFontEnumerator can replace it
    // in place.
    static QxFontEnumerator enumerator = &EnumerateInstalledFonts;
    return enumerator;
}

using CreatePrinterDC = HDC(WINAPI*)();
using DeletePrinterDC = BOOL(WINAPI*)(HDC);

}  // namespace

bool EnumerateInstalledFonts(HDC dc, DWORD flags, std::vector<QxFontRecord>& fonts) {
    fonts.clear();
    // Set only when the context was fetched here; a caller's dc is not released below.
    HDC screen = dc ? nullptr : ::GetDC(nullptr);
    HDC target = dc ? dc : screen;
    if (!target)
        return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    EnumerationState state{flags, &fonts};
    // Every family once per character set: the duplicates go below.
    ::EnumFontFamiliesExW(target, &wanted, &FontFound, reinterpret_cast<LPARAM>(&state), 0);
    if (screen)
        ::ReleaseDC(nullptr, screen);
    // unique removes only neighbours, hence the sort by name. Being stable, it keeps the record
    // reported first for a face, and with it that record's kind.
    std::stable_sort(fonts.begin(), fonts.end(),
                     [](const QxFontRecord& a, const QxFontRecord& b) { return a.name < b.name; });
    fonts.erase(std::unique(fonts.begin(), fonts.end(),
                            [](const QxFontRecord& a, const QxFontRecord& b) { return a.name == b.name; }),
                fonts.end());
    return true;
}

QxFontEnumerator SetFontEnumerator(QxFontEnumerator enumerator) {
    // A null enumerator puts the standard one back.
    return std::exchange(CurrentEnumerator(), enumerator ? std::move(enumerator) : &EnumerateInstalledFonts);
}

CQxFontList::~CQxFontList() {
    // The context goes back through the module's own function, so this must happen before
    // FreeLibrary.
    if (m_hPrinterDC && m_hPrinterModule) {
        if (auto remove = reinterpret_cast<DeletePrinterDC>(
                reinterpret_cast<void*>(::GetProcAddress(m_hPrinterModule, "PRN_DeleteDC"))))
            remove(m_hPrinterDC);
    }
    if (m_hPrinterModule)
        ::FreeLibrary(m_hPrinterModule);
}

BOOL CQxFontList::Enumerate(DWORD key, int, int, int kind) {
    // The module is loaded once and kept for later calls. If it or its context is not available,
    // m_hPrinterDC stays null and the standard enumerator uses the screen.
    if ((key & kQxFontsOnPrinter) && !m_hPrinterModule) {
        // The printer module is ours and lives beside the program: never
        // one found along the search path.
        CString path = GetProgramFolderFile("QNPRMN.DLL");
        m_hPrinterModule = path.IsEmpty() ? nullptr : ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (m_hPrinterModule) {
            if (auto create = reinterpret_cast<CreatePrinterDC>(
                    reinterpret_cast<void*>(::GetProcAddress(m_hPrinterModule, "PRN_CreateDC"))))
                m_hPrinterDC = create();
        }
    }
    std::vector<QxFontRecord> fonts;
    // On failure the former records and key stay as they were.
    if (!CurrentEnumerator()(m_hPrinterDC, key, fonts))
        return FALSE;
    // The key does not record this filter: GetKey answers the same for each kind.
    if (kind != 0)
        std::erase_if(fonts, [kind](const QxFontRecord& font) { return FontRecordKind(font) != kind; });
    m_records = std::move(fonts);
    m_key = key;
    return TRUE;
}

const QxFontRecord* CQxFontList::Record(int i) const {
    // Position 1 is m_records[0]. The pointer holds until the next successful Enumerate or the end
    // of the list.
    return i >= 1 && i <= GetCount() ? &m_records[static_cast<size_t>(i - 1)] : nullptr;
}

void CQxFontList::GetName(int i, std::wstring& name) const {
    if (const QxFontRecord* record = Record(i))
        name = record->name;
}

DWORD CQxFontList::GetValue(int i) const {
    const QxFontRecord* record = Record(i);
    return record ? record->value : 0;
}
