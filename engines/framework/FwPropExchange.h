#pragma once
// Property exchange: a control's persisted properties read from (or
// written to) a stream in a fixed order. Over an archive the values lie
// back to back, little-endian: long/ulong/colour 4 bytes, short 2, bool 1,
// string = length byte (0xFF + WORD, then 0xFFFF + DWORD for longer ones)
// and 8-bit text, font = flag byte (0xFF: none) then the font object's
// class id and its own data, blob = DWORD count and bytes. When the stream
// ends early the remaining properties keep their defaults.
#include <windows.h>
#include <olectl.h>

#include "framework/String.h"

class CFwArchive;
class CFwFontHolder;

class CFwPropExchange {
public:
    virtual ~CFwPropExchange() = default;

    BOOL IsLoading() const { return m_bLoading; }
    DWORD GetVersion() const { return m_dwVersion; }

    // The control's version comes first; default when the stream has none.
    virtual BOOL ExchangeVersion(DWORD& version, DWORD defaultVersion, BOOL convert);
    // One value of type VT_I2/VT_I4/VT_UI4/VT_BOOL/VT_BSTR (CString)/VT_COLOR.
    virtual BOOL ExchangeProp(const char* name, VARTYPE type, void* value, const void* defaultValue = nullptr) = 0;
    virtual BOOL ExchangeBlobProp(const char* name, HGLOBAL* blob, HGLOBAL defaultBlob = nullptr) = 0;
    virtual BOOL ExchangeFontProp(const char* name, CFwFontHolder& font, const FONTDESC* defaultDesc = nullptr) = 0;

protected:
    BOOL m_bLoading = TRUE;
    DWORD m_dwVersion = 0;
};

class CFwArchivePropExchange : public CFwPropExchange {
public:
    explicit CFwArchivePropExchange(CFwArchive& archive);

    BOOL ExchangeProp(const char* name, VARTYPE type, void* value, const void* defaultValue = nullptr) override;
    BOOL ExchangeBlobProp(const char* name, HGLOBAL* blob, HGLOBAL defaultBlob = nullptr) override;
    BOOL ExchangeFontProp(const char* name, CFwFontHolder& font, const FONTDESC* defaultDesc = nullptr) override;

    // TRUE once a read ran past the end of the stream.
    BOOL HasEnded() const { return m_bEnded; }

private:
    BOOL ReadBytes(void* buffer, UINT count);
    void SetDefault(VARTYPE type, void* value, const void* defaultValue);
    CFwArchive& m_ar;
    BOOL m_bEnded = FALSE;
};

// Typed readers and writers: each exchanges one named property.
BOOL FwPropLong(CFwPropExchange* px, const char* name, long& value, long defaultValue = 0);
BOOL FwPropULong(CFwPropExchange* px, const char* name, ULONG& value, ULONG defaultValue = 0);
BOOL FwPropShort(CFwPropExchange* px, const char* name, short& value, short defaultValue = 0);
BOOL FwPropBool(CFwPropExchange* px, const char* name, BOOL& value, BOOL defaultValue = FALSE);
BOOL FwPropString(CFwPropExchange* px, const char* name, CString& value, const char* defaultValue = "");
BOOL FwPropColor(CFwPropExchange* px, const char* name, OLE_COLOR& value, OLE_COLOR defaultValue = 0);
BOOL FwPropFont(CFwPropExchange* px, const char* name, CFwFontHolder& font, const FONTDESC* defaultDesc = nullptr);
BOOL FwPropBlob(CFwPropExchange* px, const char* name, HGLOBAL& blob, HGLOBAL defaultBlob = nullptr);
