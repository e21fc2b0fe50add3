/*
 * Builds a picture of an icon above up to two label lines, as a Windows metafile in a METAFILEPICT
 * block, and paints it centred in a sunken frame. The setters store their value, rebuild the block
 * through BuildIconPicture and repaint; the display setting alone only repaints. The control owns
 * its block, and a reader of the picture property gets a separate copy. The icons come through one
 * function pointer that all controls in the process share.
 */
#include "controls/color/QNDispIconControl.h"

#include <vector>

#include "controls/color/ColorDrawing.h"
#include "controls/color/core/IconLabel.h"
#include "controls/dialog/text/ControlText.h"
#include "framework/FwPropExchange.h"
#include "framework/String.h"
#include "controls/list/ListMessages.h"
#include "misc/core/Cp932.h"

using qn::color::TextSize;

FW_IMPLEMENT_DYNAMIC(CQNDispIconControl, CGraphicControl)

namespace {

HICON ExtractFromFile(const wchar_t* file, UINT index) {
    // ExtractIconW answers 1 for a file that is no program, library or icon file, and null for one
    // without icons. Both become null here, so that the caller can go on to its next source.
    HICON icon = ::ExtractIconW(::GetModuleHandleW(nullptr), file, index);
    return reinterpret_cast<UINT_PTR>(icon) > 1 ? icon : nullptr;
}

CQNDispIconControl::IconSource g_iconSource = &ExtractFromFile;

// The label's font: 9 points at the screen's resolution, half as wide as high.
HFONT LabelFont() {
    HDC screen = ::GetDC(nullptr);
    // At 96 dpi this gives 9 * 96 / 72 = 12 pixels and so a width of 6. The negative height passed
    // below asks for the height of the characters, not of the whole cell.
    const int height = ::MulDiv(9, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    return ::CreateFontW(-height, height / 2, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                         L"標準ゴシック");
}

TextSize Extent(HDC dc, std::wstring_view text) {
    SIZE size{};
    // Empty text keeps the zero size, so a missing label line has no extent in the layout.
    if (!text.empty())
        ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

// A comment record of the iconic metafile convention: the text and its ending zero.
void Comment(HDC dc, const std::wstring& text) {
    // The length passed on counts the converted bytes and not the UTF-16 units, as a Japanese
    // character can take two bytes.
    const std::string bytes = qn::misc::Utf16ToCp932(std::u16string(text.begin(), text.end()));
    ::Escape(dc, MFCOMMENT, static_cast<int>(bytes.size() + 1), bytes.c_str(), nullptr);
}

// The icon as two DIB records, its mask ANDed and its image XORed: records
// every metafile player keeps, where an icon drawn into one may be lost.
void RecordIcon(HDC dc, int x, int y, HICON icon) {
    // GetIconInfo creates bitmaps that belong to the caller, which is why both are deleted at the
    // end.
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info))
        return;
    HDC screen = ::GetDC(nullptr);
    // A monochrome icon stacks its mask (top half) over its image in one bitmap.
    const auto record = [&](HBITMAP bitmap, bool half, bool upper, DWORD rop) {
        BITMAP b{};
        if (!::GetObjectW(bitmap, sizeof(b), &b))
            return;
        BITMAPINFO bmi{};
        // The positive height asks for bottom-up rows. At 32 bits a pixel no row needs padding, so
        // a 32 by 32 bitmap takes exactly 32 * 32 * 4 = 4096 bytes.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), b.bmWidth, b.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<BYTE> pixels(static_cast<std::size_t>(b.bmWidth) * static_cast<std::size_t>(b.bmHeight) * 4);
        if (!::GetDIBits(screen, bitmap, 0, static_cast<UINT>(b.bmHeight), pixels.data(), &bmi, DIB_RGB_COLORS))
            return;
        // A monochrome 32 by 64 bitmap yields 32 rows for each record: the mask is read from
        // source row 32 and the image from row 0.
        const int rows = half ? b.bmHeight / 2 : b.bmHeight;
        // Bottom-up rows: the upper half starts `rows` up from the bottom.
        ::StretchDIBits(dc, x, y, b.bmWidth, rows, 0, upper ? b.bmHeight - rows : 0, b.bmWidth, rows, pixels.data(),
                        &bmi, DIB_RGB_COLORS, rop);
    };
    const bool mono = info.hbmColor == nullptr;
    // The mask must come first: ANDing blackens the icon's shape and keeps the background
    // elsewhere, and XORing the image then puts its colours into the black area.
    record(info.hbmMask, mono, true, SRCAND);
    record(mono ? info.hbmMask : info.hbmColor, mono, false, SRCINVERT);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
}

// Returns a block that the caller must free together with its metafile, or null if the source has
// no such icon.
HGLOBAL MakeIconMetafile(const std::wstring& file, long index, const std::wstring& label) {
    HICON icon = g_iconSource(file.c_str(), static_cast<UINT>(index));
    if (!icon)
        return nullptr;
    HFONT font = LabelFont();
    HDC screen = ::GetDC(nullptr);
    // The font has to be in the screen DC before anything is measured, or the line breaks and the
    // layout would be worked out for another font.
    HGDIOBJ old = ::SelectObject(screen, font);
    const auto width = [screen](std::wstring_view text) { return Extent(screen, text).cx; };
    // A label line may be as wide as sixteen capital W's.
    const int limit = width(L"WWWWWWWWWWWWWWWW");
    const qn::color::LabelLine first = qn::color::SplitLabelLine(label, limit, width);
    // The second line is cut from what the first left over. Text beyond the second line is not
    // drawn, but it is still in the label comment recorded below.
    const qn::color::LabelLine second = qn::color::SplitLabelLine(first.rest, limit, width);
    const TextSize iconSize{::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
    const qn::color::IconPictureLayout l =
        qn::color::LayOutIconPicture(iconSize, Extent(screen, first.line), Extent(screen, second.line));
    // Both resolutions are read while the screen DC is still held; the picture's size is converted
    // with them after its release.
    const int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX), dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);

    HGLOBAL block = nullptr;
    if (HDC dc = ::CreateMetaFileW(nullptr)) {
        ::SetWindowOrgEx(dc, 0, 0, nullptr);
        ::SetWindowExtEx(dc, l.width, l.height, nullptr);
        // Centred across the picture: a layout 96 wide and an icon 32 wide give a left edge of 32.
        RecordIcon(dc, (l.width - iconSize.cx) / 2, 4, icon);
        // Stands between the icon's records and the label's, so a reader of the metafile can tell
        // where the icon ends. Keep it ahead of the text output.
        Comment(dc, L"Icononly");
        ::SetBkMode(dc, TRANSPARENT);
        if (!first.line.empty()) {
            ::SelectObject(dc, font);
            ::SetTextColor(dc, 0);
            ::SetTextAlign(dc, TA_CENTER);
            ::TextOutW(dc, l.width / 2, l.firstTop, first.line.c_str(), static_cast<int>(first.line.size()));
            if (!second.line.empty())
                ::TextOutW(dc, l.width / 2, l.secondTop, second.line.c_str(), static_cast<int>(second.line.size()));
        }
        // These three follow the drawing in a fixed order: file, index, full label. For a fallback
        // icon they name the fallback file, because that is what was passed in.
        Comment(dc, file);
        Comment(dc, std::to_wstring(index));
        Comment(dc, label);
        // Closing ends the metafile DC, so the font that was selected into it can be deleted
        // afterwards.
        HMETAFILE metafile = ::CloseMetaFile(dc);
        block = metafile ? ::GlobalAlloc(GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT)) : nullptr;
        // Once stored, the metafile belongs to the block. If there is no block to hold it, it is
        // deleted here. The extents are in hundredths of a millimetre: 96 pixels at 96 dpi are one
        // inch, or 2540.
        if (auto* picture = block ? static_cast<METAFILEPICT*>(::GlobalLock(block)) : nullptr) {
            *picture = {MM_ANISOTROPIC, qn::color::PixelsToHimetric(l.width, dpiX),
                        qn::color::PixelsToHimetric(l.height, dpiY), metafile};
            ::GlobalUnlock(block);
        } else if (metafile) {
            ::DeleteMetaFile(metafile);
        }
    }
    ::DeleteObject(font);
    ::DestroyIcon(icon);
    return block;
}

}  // namespace

void FreeMetafilePicture(HGLOBAL picture) {
    if (!picture)
        return;
    // The metafile is an object of its own that GlobalFree knows nothing about, so it has to go
    // before the block that holds its handle.
    if (auto* locked = static_cast<METAFILEPICT*>(::GlobalLock(picture))) {
        if (locked->hMF)
            ::DeleteMetaFile(locked->hMF);
        ::GlobalUnlock(picture);
    }
    ::GlobalFree(picture);
}

CQNDispIconControl::IconSource CQNDispIconControl::SetIconSource(IconSource source) {
    // The previous source is returned so that a caller can put it back. Pictures already built
    // keep their icons until their next rebuild.
    IconSource old = g_iconSource;
    // Null restores the default, so the pointer can be called without a check.
    g_iconSource = source ? source : &ExtractFromFile;
    return old;
}

CQNDispIconControl::CQNDispIconControl() = default;

CQNDispIconControl::~CQNDispIconControl() { FreePicture(); }

void CQNDispIconControl::FreePicture() {
    FreeMetafilePicture(m_picture);
    // Cleared so that a later call, from a rebuild or the destructor, does not free the block
    // twice.
    m_picture = nullptr;
}

void CQNDispIconControl::BuildIconPicture() {
    FreePicture();
    // Counts attempts, including those that end without a picture.
    ++m_builds;
    // With the label off, an empty text goes to both the drawing and the recorded label comment,
    // while m_label keeps its value for later.
    const std::wstring label = m_addLabel ? m_label : std::wstring();
    m_picture = MakeIconMetafile(m_iconFile, m_iconIndex, label);
    // The fallbacks replace only the picture; m_iconFile still holds the name that was set. If the
    // last one fails too, m_picture stays null and Paint draws just the frame.
    if (!m_picture)
        m_picture = MakeIconMetafile(L"OLE2.DLL", 0, label);
    if (!m_picture)
        m_picture = MakeIconMetafile(L"PROGMAN.EXE", 27, label);
}

void CQNDispIconControl::Rebuild() {
    BuildIconPicture();
    Repaint(true);
}

void CQNDispIconControl::SetAddLabel(bool on) {
    // Compared through GetAddLabel, because m_addLabel is a BOOL and any nonzero value counts as
    // on.
    if (on == GetAddLabel())
        return;
    m_addLabel = on ? TRUE : FALSE;
    Rebuild();
}

void CQNDispIconControl::SetLabel(const std::wstring& label) {
    // There is no test for an equal value here or in SetIconFile, so each put builds the picture
    // anew, even with the label switched off.
    m_label = label;
    Rebuild();
}

void CQNDispIconControl::SetIconFile(const std::wstring& file) {
    m_iconFile = file;
    Rebuild();
}

void CQNDispIconControl::SetIconIndex(long index) {
    if (index == m_iconIndex)
        return;
    m_iconIndex = index;
    Rebuild();
}

void CQNDispIconControl::SetDisplay(long display) {
    if (display == m_display)
        return;
    // The display setting matters only to Paint, so the picture is kept and need not be rebuilt.
    m_display = display;
    Repaint(true);
}

HGLOBAL CQNDispIconControl::DuplicatePicture() const {
    const auto* source = m_picture ? static_cast<const METAFILEPICT*>(::GlobalLock(m_picture)) : nullptr;
    if (!source)
        return nullptr;
    METAFILEPICT copy = *source;
    // The struct copy still holds the source's handle. It is replaced by a new metafile, as
    // otherwise both blocks would free the same one.
    copy.hMF = ::CopyMetaFileW(source->hMF, nullptr);
    ::GlobalUnlock(m_picture);
    HGLOBAL block = copy.hMF ? ::GlobalAlloc(GMEM_SHARE | GMEM_MOVEABLE, sizeof(METAFILEPICT)) : nullptr;
    auto* target = block ? static_cast<METAFILEPICT*>(::GlobalLock(block)) : nullptr;
    // Reached when any of the steps above failed, so each piece is released only if it exists.
    if (!target) {
        if (copy.hMF)
            ::DeleteMetaFile(copy.hMF);
        if (block)
            ::GlobalFree(block);
        return nullptr;
    }
    *target = copy;
    ::GlobalUnlock(block);
    return block;
}

void CQNDispIconControl::Paint(HDC dc, const RECT& client) {
    // Keeps a picture larger than the control from being drawn outside the client area.
    HRGN clip = ::CreateRectRgnIndirect(&client);
    ::SelectClipRgn(dc, clip);
    qn::color::FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    // Two nested rings, black at the top and left and white at the bottom and right, give the
    // sunken look. In a client area 100 wide, the right edge is drawn at x = 99 and then at 98.
    for (int i = 0; i < 2; ++i) {
        qn::color::SolidLine(dc, i, i, client.right - i, i, 0);
        qn::color::SolidLine(dc, i, i, i, client.bottom - i, 0);
        qn::color::SolidLine(dc, i, client.bottom - 1 - i, client.right - i, client.bottom - 1 - i, 0xFFFFFF);
        qn::color::SolidLine(dc, client.right - 1 - i, i, client.right - 1 - i, client.bottom - i, 0xFFFFFF);
    }
    // Any display value other than 1 leaves just the background and frame, as does a picture not
    // yet built.
    const auto* picture = m_display == 1 && m_picture ? static_cast<const METAFILEPICT*>(::GlobalLock(m_picture))
                                                      : nullptr;
    if (picture) {
        const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
        const TextSize size{qn::color::HimetricToPixels(picture->xExt, dpi),
                            qn::color::HimetricToPixels(picture->yExt, dpi)};
        const TextSize origin = qn::color::CentredOrigin(size, {client.right, client.bottom});
        // The first call, without a buffer, only asks for the size; the second must return that
        // same size or nothing is played.
        const UINT bytes = ::GetMetaFileBitsEx(picture->hMF, 0, nullptr);
        std::vector<BYTE> bits(bytes);
        if (bytes && ::GetMetaFileBitsEx(picture->hMF, bytes, bits.data()) == bytes) {
            // The METAFILEPICT supplies the mapping mode and extents for the conversion, and
            // playing the enhanced form scales it to the target rectangle.
            if (HENHMETAFILE enhanced = ::SetWinMetaFileBits(bytes, bits.data(), dc, picture)) {
                const RECT target{origin.cx, origin.cy, origin.cx + size.cx, origin.cy + size.cy};
                ::PlayEnhMetaFile(dc, enhanced, &target);
                ::DeleteEnhMetaFile(enhanced);
            }
        }
        ::GlobalUnlock(m_picture);
    }
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(clip);
}

namespace {

// Adds the label and the focus state to the shared accessible object. It holds a reference to the
// control, so it must not read the label after the control is gone.
class CDispIconAccessible : public CGraphicAccessible {
public:
    CDispIconAccessible(HWND window, const CQNDispIconControl& control)
        : CGraphicAccessible(window), m_control(control) {}
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
            return hr;
        *name = ::SysAllocString(m_control.GetLabel().c_str());
        return *name ? S_OK : E_OUTOFMEMORY;
    }

protected:
    DWORD ExtraState() const override {
        return STATE_SYSTEM_READONLY | (::GetFocus() == m_window ? STATE_SYSTEM_FOCUSED : 0);
    }

private:
    const CQNDispIconControl& m_control;
};

}  // namespace

std::unique_ptr<CGraphicAccessible> CQNDispIconControl::MakeAccessible() {
    return std::make_unique<CDispIconAccessible>(m_hWnd, *this);
}

HRESULT CQNDispIconControl::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kAddLabel: StoreLong(value, m_addLabel); return S_OK;
    case kIconLabel: *static_cast<CString*>(value) = ToAnsiText(m_label).c_str(); return S_OK;
    case kIconFileName: *static_cast<CString*>(value) = ToAnsiText(m_iconFile).c_str(); return S_OK;
    case kIconIndex: StoreLong(value, m_iconIndex); return S_OK;
    case kDisplayIcon: StoreLong(value, m_display); return S_OK;
    // Without a picture the caller gets a null handle, and the call still succeeds.
    case kPicture: *static_cast<HGLOBAL*>(value) = DuplicatePicture(); return S_OK;
    default: return CGraphicControl::GetProperty(id, type, value);
    }
}

HRESULT CQNDispIconControl::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    // Reading from a copy leaves the original list at its start for the base class.
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kAddLabel: SetAddLabel(va_arg(copy, int) != 0); break;
    case kIconLabel: SetLabel(FromAnsiText(va_arg(copy, const char*))); break;
    case kIconFileName: SetIconFile(FromAnsiText(va_arg(copy, const char*))); break;
    case kIconIndex: SetIconIndex(va_arg(copy, long)); break;
    case kDisplayIcon: SetDisplay(va_arg(copy, long)); break;
    case kPicture: break;  // read only
    default: hr = CGraphicControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

void CQNDispIconControl::LoadProperties(CFwPropExchange* px) {
    if (!px || !px->IsLoading())
        return;
    DWORD version = 0x10002;
    px->ExchangeVersion(version, 0x10002, TRUE);
    CGraphicControl::LoadProperties(px);
    // Loading keeps the values; the first put of a picture property builds it.
    const BOOL noLabel = FALSE, focus = TRUE;
    const long zero = 0, one = 1;
    // Every value starts from its default, whatever the data holds.
    CString file = "OLE2.DLL", label;
    BOOL zoom = FALSE, focusFlag = TRUE;
    // A loaded control defaults to no label, unlike a newly constructed one, which starts with the
    // label on.
    m_addLabel = FALSE;
    m_iconIndex = 0;
    m_display = 1;
    px->ExchangeProp("AddLabel", VT_BOOL, &m_addLabel, &noLabel);
    px->ExchangeProp("IconFileName", VT_BSTR, &file, "OLE2.DLL");
    px->ExchangeProp("IconIndex", VT_I4, &m_iconIndex, &zero);
    px->ExchangeProp("IconLabel", VT_BSTR, &label, "");
    px->ExchangeProp("Zoom", VT_BOOL, &zoom, &noLabel);
    px->ExchangeProp("DisplayIcon", VT_I4, &m_display, &one);
    px->ExchangeProp("Focus", VT_BOOL, &focusFlag, &focus);
    // The file data holds ANSI strings, so they are read into locals and converted once the
    // exchange is done.
    m_iconFile = FromAnsiText(file);
    m_label = FromAnsiText(label);
}
