#pragma once
// CQxFontList: the installed fonts as one enumeration saw them, kept so that
// the font lists of the dialogs need not enumerate again. Entries count
// from 1.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// One enumerated font. The kind (bits 8-9 of flags) is what a kind filter
// compares: 1 TrueType, 2 device (printer), 3 raster. value holds the font
// type bits that the font lists keep as item data: 4 TrueType, 2 device.
struct QxFontRecord {
    DWORD flags = 0;
    DWORD value = 0;
    std::wstring name;
};

// Enumeration flags (the key of a cached list).
enum : DWORD {
    kQxFontsTrueType = 0x0001,
    kQxFontsOnPrinter = 0x0002,   // on the printer module's device context
    kQxFontsDevice = 0x0004,
    kQxFontsRaster = 0x0008,
    kQxFontsNoVertical = 0x0010,  // without the "@" faces of vertical writing
    // Faces for Western text (the ANSI character set) and for Japanese (the
    // Shift-JIS one): with either, only such faces; with both, faces of
    // either; with neither, every face.
    kQxFontsWestern = 0x0400,
    kQxFontsJapanese = 0x0800,
    kQxFontsFiltered = 0x1000,    // the kind filter applies
};

inline int FontRecordKind(const QxFontRecord& record) { return static_cast<int>((record.flags >> 8) & 3); }

// The enumeration itself: the fonts of dc (the screen when null) that the
// flags ask for, unique and sorted by name. False when it failed.
using QxFontEnumerator = std::function<bool(HDC dc, DWORD flags, std::vector<QxFontRecord>& fonts)>;
bool EnumerateInstalledFonts(HDC dc, DWORD flags, std::vector<QxFontRecord>& fonts);
// Replaces the enumeration (tests count it); returns the one before.
QxFontEnumerator SetFontEnumerator(QxFontEnumerator enumerator);

class CQxFontList {
public:
    CQxFontList() = default;
    ~CQxFontList();
    CQxFontList(const CQxFontList&) = delete;
    CQxFontList& operator=(const CQxFontList&) = delete;

    // Enumerates with key; kind 0 keeps every font, 1-3 only that kind.
    // a and b are the callers' own values and pass through unused.
    BOOL Enumerate(DWORD key, int a, int b, int kind);
    DWORD GetKey() const { return m_key; }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Entry i (1 .. count); name is left as it was outside the range.
    void GetName(int i, std::wstring& name) const;
    // 0 outside 1 .. count.
    DWORD GetValue(int i) const;
    const QxFontRecord* Record(int i) const;

private:
    HMODULE m_hPrinterModule = nullptr;
    HDC m_hPrinterDC = nullptr;
    DWORD m_key = 0;
    std::vector<QxFontRecord> m_records;
};
