#pragma once
// What the object dialogs ask of the class registry: the insertable classes,
// a class's name, ProgID and icon, the classes that read or convert a format,
// and which formats are pictures.
#include <windows.h>
#include <objidl.h>

#include <string>
#include <vector>

#include "framework/FwObject.h"

class CQxOleRegistry : public CFwObject {
    FW_DECLARE_DYNAMIC(CQxOleRegistry)
public:
    CQxOleRegistry();
    ~CQxOleRegistry() override = default;

    // Calls OnInsertableClass for every insertable class of the registry,
    // with the ProgID key's default value as the class's display name.
    void EnumInsertableClasses();
    virtual void OnInsertableClass(REFCLSID classId, const std::wstring& name);

    // "NotInsertable" wins over "Insertable"; without either, only an OLE 1
    // class with an editing server is insertable.
    static bool IsInsertable(HKEY progIdKey, REFCLSID classId);
    static bool GetUserType(REFCLSID classId, std::wstring* out, DWORD form = USERCLASSTYPE_FULL);
    static bool ProgIdFromClassId(REFCLSID classId, std::wstring& out);
    static bool ClassIdFromString(const wchar_t* text, CLSID& out);
    // The file and index of a class's icon: its DefaultIcon, else its OLE 1
    // server when that holds an icon, else "OLE2.DLL" 0. 0 for the null class.
    static int GetIconSource(REFCLSID classId, std::string& path, int& index);
    // Whether a program serves the class: its own server (a program or a
    // library), an OLE 1 server under its ProgID, or a class it is treated
    // as that has one.
    static bool ClassHasServer(REFCLSID classId);

    // The classes that read (or read and write) data of a registered format;
    // 0 when the format has no registered name.
    int GetReadableClasses(CLIPFORMAT format, std::vector<CLSID>& out);
    int GetReadWritableClasses(CLIPFORMAT format, std::vector<CLSID>& out);
    static HRESULT FindConversionClasses(std::vector<CLSID>& out, const wchar_t* formatName, bool readWrite);

    // The FORMATETC of one of the picture format names ("CF_DIB" ...); 0 for
    // another name.
    virtual int FormatEtcFromName(const char* name, FORMATETC* out);
    virtual bool IsPictureFormat(const FORMATETC* formatEtc);

private:
    CLIPFORMAT snapShot_;
    CLIPFORMAT snapShot32_;
};
