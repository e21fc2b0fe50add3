/*
 * Saves and loads a control's properties through one set of calls: m_bLoading, taken from the
 * archive, decides the direction inside each archive function. The archive class ignores the
 * property names, so a value is found only by its place, and loading must make the same calls with
 * the same types in the same order as saving. The FwProp functions pass a typed variable and its
 * default to the virtual functions. All archive reads go through ReadBytes, whose m_bEnded flag
 * makes later reads fail once the data has run out.
 */
#include "framework/FwPropExchange.h"

#include <cstring>
#include <ole2.h>
#include <string>

#include "framework/FwArchive.h"
#include "framework/FwException.h"
#include "framework/FwFontHolder.h"

namespace {

// Flags byte of a stored font.
constexpr BYTE kFontItalic = 0x02;
constexpr BYTE kFontUnderline = 0x04;
constexpr BYTE kFontStrikethrough = 0x08;
constexpr BYTE kNoFont = 0xFF;
constexpr BYTE kFontFollows = 0x00;

}  // namespace

// Works in both directions through the virtual ExchangeProp. The resulting version is also kept in
// m_dwVersion for GetVersion, so call this before code that depends on the version.
BOOL CFwPropExchange::ExchangeVersion(DWORD& version, DWORD defaultVersion, BOOL) {
    DWORD value = defaultVersion;
    if (!m_bLoading) {
        value = version;
    }
    BOOL ok = ExchangeProp("_Version", VT_UI4, &value, &defaultVersion);
    version = value;
    m_dwVersion = value;
    return ok;
}

CFwArchivePropExchange::CFwArchivePropExchange(CFwArchive& archive) : m_ar(archive) {
    m_bLoading = archive.IsLoading();
}

// Succeeds only when all count bytes arrive. One short read sets m_bEnded for good, so a later,
// smaller read cannot pick up misaligned leftovers. The buffer may then hold part of the data,
// which is why ExchangeProp reads into locals.
BOOL CFwArchivePropExchange::ReadBytes(void* buffer, UINT count) {
    if (m_bEnded) {
        return FALSE;
    }
    if (m_ar.Read(buffer, count) != count) {
        m_bEnded = TRUE;
        return FALSE;
    }
    return TRUE;
}

// value and defaultValue point to the same type except for VT_BSTR, where value is a CString and
// defaultValue the characters themselves. A null default means zero, FALSE or the empty string.
void CFwArchivePropExchange::SetDefault(VARTYPE type, void* value, const void* defaultValue) {
    switch (type) {
    case VT_I2:
        *static_cast<short*>(value) = defaultValue ? *static_cast<const short*>(defaultValue) : 0;
        break;
    case VT_I4:
    case VT_UI4:
        *static_cast<long*>(value) = defaultValue ? *static_cast<const long*>(defaultValue) : 0;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(value) = defaultValue ? *static_cast<const BOOL*>(defaultValue) : FALSE;
        break;
    case VT_BSTR:
        *static_cast<CString*>(value) = defaultValue ? static_cast<const char*>(defaultValue) : "";
        break;
    default:
        break;
    }
}

// On loading, TRUE means the value came from the stream; after a failed read the default is stored
// and the result is FALSE.
BOOL CFwArchivePropExchange::ExchangeProp(const char*, VARTYPE type, void* value, const void* defaultValue) {
    if (!m_bLoading) {
        switch (type) {
        case VT_I2:
            m_ar << *static_cast<short*>(value);
            return TRUE;
        case VT_I4:
        case VT_UI4:
            m_ar << static_cast<DWORD>(*static_cast<long*>(value));
            return TRUE;
        case VT_BOOL:
            // A BOOL takes one byte in the stream, 0 or 1; loading turns any non-zero byte into
            // TRUE.
            m_ar << static_cast<BYTE>(*static_cast<BOOL*>(value) ? 1 : 0);
            return TRUE;
        case VT_BSTR:
            m_ar << *static_cast<CString*>(value);
            return TRUE;
        default:
            return FALSE;
        }
    }
    BOOL ok = FALSE;
    switch (type) {
    case VT_I2: {
        short v = 0;
        if ((ok = ReadBytes(&v, 2)) != FALSE) {
            *static_cast<short*>(value) = v;
        }
        break;
    }
    case VT_I4:
    case VT_UI4: {
        DWORD v = 0;
        if ((ok = ReadBytes(&v, 4)) != FALSE) {
            *static_cast<long*>(value) = static_cast<long>(v);
        }
        break;
    }
    case VT_BOOL: {
        BYTE v = 0;
        if ((ok = ReadBytes(&v, 1)) != FALSE) {
            *static_cast<BOOL*>(value) = v != 0;
        }
        break;
    }
    case VT_BSTR: {
        BYTE shortLength = 0;
        if (!ReadBytes(&shortLength, 1)) {
            break;
        }
        DWORD length = shortLength;
        // The length widens in steps: byte 5 means 5 bytes of text, 0xFF then WORD 300 means 300,
        // and 0xFF, 0xFFFF, then DWORD 70000 means 70000.
        if (shortLength == 0xFF) {
            WORD w = 0;
            if (!ReadBytes(&w, 2)) {
                break;
            }
            length = w;
            if (w == 0xFFFF && !ReadBytes(&length, 4)) {
                break;
            }
        }
        std::string text(length, '\0');
        if (length && !ReadBytes(text.data(), length)) {
            break;
        }
        *static_cast<CString*>(value) = text.c_str();
        ok = TRUE;
        break;
    }
    default:
        FwThrowNotSupportedException();
    }
    if (!ok) {
        SetDefault(type, value, defaultValue);
    }
    return ok;
}

// Loading hands the caller a newly allocated movable block or, when the data is incomplete,
// defaultBlob itself and not a copy. Saving writes a null handle as count 0 with no bytes.
BOOL CFwArchivePropExchange::ExchangeBlobProp(const char*, HGLOBAL* blob, HGLOBAL defaultBlob) {
    if (!m_bLoading) {
        DWORD size = 0;
        const void* data = nullptr;
        if (*blob) {
            size = static_cast<DWORD>(::GlobalSize(*blob));
            data = ::GlobalLock(*blob);
        }
        m_ar << size;
        if (size) {
            m_ar.Write(data, size);
        }
        if (*blob) {
            ::GlobalUnlock(*blob);
        }
        return TRUE;
    }
    DWORD size = 0;
    if (ReadBytes(&size, 4)) {
        // A movable block of size 0 would be created discarded and GlobalLock would return null,
        // so at least one byte is requested.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
        if (!block) {
            FwThrowMemoryException();
        }
        void* data = ::GlobalLock(block);
        BOOL ok = size == 0 || ReadBytes(data, size);
        ::GlobalUnlock(block);
        if (ok) {
            *blob = block;
            return TRUE;
        }
        ::GlobalFree(block);
    }
    *blob = defaultBlob;
    return FALSE;
}

BOOL CFwArchivePropExchange::ExchangeFontProp(const char*, CFwFontHolder& font, const FONTDESC* defaultDesc) {
    if (!m_bLoading) {
        if (!font.m_pFont) {
            m_ar << kNoFont;
            return TRUE;
        }
        BSTR name = nullptr;
        CY size{};
        BOOL bold = FALSE;
        BOOL italic = FALSE;
        BOOL underline = FALSE;
        BOOL strike = FALSE;
        short weight = FW_NORMAL;
        short charset = DEFAULT_CHARSET;
        font.m_pFont->get_Name(&name);
        font.m_pFont->get_Size(&size);
        font.m_pFont->get_Bold(&bold);
        font.m_pFont->get_Italic(&italic);
        font.m_pFont->get_Underline(&underline);
        font.m_pFont->get_Strikethrough(&strike);
        font.m_pFont->get_Weight(&weight);
        font.m_pFont->get_Charset(&charset);
        CString face(name ? static_cast<const wchar_t*>(name) : L"");
        ::SysFreeString(name);
        // From here the order and widths must match the reads below: class id, version byte 1,
        // charset, flags, weight, size, name length, name.
        m_ar << kFontFollows;
        m_ar.Write(&CLSID_StdFont, sizeof(CLSID));
        m_ar << static_cast<BYTE>(1) << static_cast<WORD>(charset);
        m_ar << static_cast<BYTE>((italic ? kFontItalic : 0) | (underline ? kFontUnderline : 0) |
                                  (strike ? kFontStrikethrough : 0));
        // CY counts in units of 1/10000, so 12 points is written as 120000.
        m_ar << static_cast<WORD>(weight) << static_cast<DWORD>(size.int64);
        // The name length has one byte, so a longer name is cut to 255 bytes; the reader's zeroed
        // 256-byte buffer then still ends in a terminator.
        BYTE length = static_cast<BYTE>(face.GetLength() > 255 ? 255 : face.GetLength());
        m_ar << length;
        m_ar.Write(face.GetString(), length);
        return TRUE;
    }
    BYTE flag = kNoFont;
    if (ReadBytes(&flag, 1) && flag != kNoFont) {
        CLSID clsid{};
        BYTE version = 0;
        WORD charset = 0;
        BYTE flags = 0;
        WORD weight = 0;
        DWORD size = 0;
        BYTE length = 0;
        char face[256] = {};
        if (ReadBytes(&clsid, sizeof(clsid)) && ReadBytes(&version, 1) && ReadBytes(&charset, 2) &&
            ReadBytes(&flags, 1) && ReadBytes(&weight, 2) && ReadBytes(&size, 4) && ReadBytes(&length, 1) &&
            ReadBytes(face, length)) {
            // Checked after the whole record is read: a different class or version throws, while a
            // record cut short takes the default below.
            if (!::IsEqualCLSID(clsid, CLSID_StdFont) || version != 1) {
                FwThrowArchiveException(CFwArchiveException::badClass);
            }
            std::wstring wide = CString(face).ToWide();
            FONTDESC desc{};
            desc.cbSizeofstruct = sizeof(desc);
            desc.lpstrName = wide.data();
            desc.cySize.int64 = size;
            desc.sWeight = static_cast<SHORT>(weight);
            desc.sCharset = static_cast<SHORT>(charset);
            desc.fItalic = (flags & kFontItalic) != 0;
            desc.fUnderline = (flags & kFontUnderline) != 0;
            desc.fStrikethrough = (flags & kFontStrikethrough) != 0;
            font.InitializeFont(&desc);
            return TRUE;
        }
    }
    // No stored font: the holder keeps (or gets) the default.
    if (!font.m_pFont || defaultDesc) {
        // A held font survives when no default is given; null reaches InitializeFont only for an
        // empty holder. A stored kNoFont also ends here, without setting m_bEnded, so the
        // properties after it still load.
        font.InitializeFont(defaultDesc);
    }
    return FALSE;
}

BOOL FwPropLong(CFwPropExchange* px, const char* name, long& value, long defaultValue) {
    return px->ExchangeProp(name, VT_I4, &value, &defaultValue);
}

BOOL FwPropULong(CFwPropExchange* px, const char* name, ULONG& value, ULONG defaultValue) {
    // ULONG and long are both 4 bytes on Windows, so ExchangeProp can handle VT_UI4 through a long
    // pointer.
    return px->ExchangeProp(name, VT_UI4, &value, &defaultValue);
}

BOOL FwPropShort(CFwPropExchange* px, const char* name, short& value, short defaultValue) {
    return px->ExchangeProp(name, VT_I2, &value, &defaultValue);
}

BOOL FwPropBool(CFwPropExchange* px, const char* name, BOOL& value, BOOL defaultValue) {
    return px->ExchangeProp(name, VT_BOOL, &value, &defaultValue);
}

BOOL FwPropString(CFwPropExchange* px, const char* name, CString& value, const char* defaultValue) {
    // The character pointer itself is passed, not its address as for the numeric types, because
    // SetDefault reads it as text.
    return px->ExchangeProp(name, VT_BSTR, &value, defaultValue ? defaultValue : "");
}

BOOL FwPropColor(CFwPropExchange* px, const char* name, OLE_COLOR& value, OLE_COLOR defaultValue) {
    return px->ExchangeProp(name, VT_COLOR, &value, &defaultValue);
}

BOOL FwPropFont(CFwPropExchange* px, const char* name, CFwFontHolder& font, const FONTDESC* defaultDesc) {
    return px->ExchangeFontProp(name, font, defaultDesc);
}

BOOL FwPropBlob(CFwPropExchange* px, const char* name, HGLOBAL& blob, HGLOBAL defaultBlob) {
    return px->ExchangeBlobProp(name, &blob, defaultBlob);
}
