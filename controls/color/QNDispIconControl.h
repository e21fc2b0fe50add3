#pragma once
// CQNDispIconControl ("QNDispIcon10"): how an embedded object shown as an
// icon will look: an icon from a file with its label under it, built as an
// OLE iconic metafile picture. Properties 1 AddLabel, 2 IconLabel, 3
// IconFileName, 4 IconIndex, 6 DisplayIcon, 9 (get) a copy of the picture
// that the caller owns. A file without icons falls back to "OLE2.DLL" 0,
// then "PROGMAN.EXE" 27.
#include <windows.h>

#include <string>

#include "controls/color/GraphicControl.h"

class CQNDispIconControl : public CGraphicControl {
    FW_DECLARE_DYNAMIC(CQNDispIconControl)
public:
    enum : DISPID { kAddLabel = 1, kIconLabel = 2, kIconFileName = 3, kIconIndex = 4, kDisplayIcon = 6, kPicture = 9 };
    // Where icons come from: ExtractIcon with the program's instance, unless a test looks.
    using IconSource = HICON (*)(const wchar_t* file, UINT index);
    static IconSource SetIconSource(IconSource source);

    CQNDispIconControl();
    ~CQNDispIconControl() override;

    void SetAddLabel(bool on);
    void SetLabel(const std::wstring& label);
    void SetIconFile(const std::wstring& file);
    void SetIconIndex(long index);
    void SetDisplay(long display);
    bool GetAddLabel() const { return m_addLabel != FALSE; }
    const std::wstring& GetLabel() const { return m_label; }
    const std::wstring& GetIconFile() const { return m_iconFile; }
    long GetIconIndex() const { return m_iconIndex; }
    long GetDisplay() const { return m_display; }
    // The METAFILEPICT block, null until first built; the control owns it.
    HGLOBAL Picture() const { return m_picture; }
    // A copy in a block of its own, which the caller frees (metafile and block); null without a picture.
    HGLOBAL DuplicatePicture() const;
    // How many times the picture was built.
    int BuildCount() const { return m_builds; }

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void Paint(HDC dc, const RECT& client) override;
    std::unique_ptr<CGraphicAccessible> MakeAccessible() override;

private:
    void BuildIconPicture();
    void FreePicture();
    void Rebuild();

    long m_iconIndex = 0;
    BOOL m_addLabel = TRUE;
    std::wstring m_label;
    long m_display = 1;
    std::wstring m_iconFile = L"OLE2.DLL";
    HGLOBAL m_picture = nullptr;
    int m_builds = 0;
};

// Frees a METAFILEPICT block and its metafile.
void FreeMetafilePicture(HGLOBAL picture);
