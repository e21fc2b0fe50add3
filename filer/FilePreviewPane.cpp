#include "filer/FilePreviewPane.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "filer/FilePasswordPrompt.h"
#include "filer/core/PreviewSource.h"
#include "misc/win/WideText.h"

namespace filer {

namespace {

constexpr wchar_t kPreviewClassName[] = L"PortacdFilePreview";
constexpr int kMargin = 8;

template <typename T>
struct ComRef {
    T* p = nullptr;
    ~ComRef()
    {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// The card's PNG as a top-down 32-bit bitmap over white; null when the
// bytes do not decode.
HBITMAP DecodePicture(std::span<const std::uint8_t> png, SIZE& size)
{
    if (png.empty() || png.size() > 0x7FFFFFFF)
        return nullptr;
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HBITMAP bitmap = nullptr;
    {
        ComRef<IWICImagingFactory> factory;
        ComRef<IWICStream> stream;
        ComRef<IWICBitmapDecoder> decoder;
        ComRef<IWICBitmapFrameDecode> frame;
        ComRef<IWICFormatConverter> converter;
        UINT width = 0, height = 0;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()))) &&
            SUCCEEDED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
            SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) && width > 0 &&
            height > 0 && width <= 4096 && height <= 4096 && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
            SUCCEEDED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                            WICBitmapPaletteTypeCustom))) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = LONG(width);
            info.bmiHeader.biHeight = -LONG(height);
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            void* bits = nullptr;
            bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            if (bitmap && SUCCEEDED(converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE*>(bits)))) {
                auto* p = static_cast<std::uint8_t*>(bits);
                for (UINT i = 0; i < width * height; ++i, p += 4)
                    for (int c = 0; c < 3; ++c)
                        p[c] = static_cast<std::uint8_t>((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255);
                size = {LONG(width), LONG(height)};
            } else if (bitmap) {
                DeleteObject(bitmap);
                bitmap = nullptr;
            }
        }
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return bitmap;
}

using qn::misc::ToU16;
using qn::misc::ToWide;

}  // namespace

CFilePreviewPane::~CFilePreviewPane()
{
    DropPicture();
    if (m_hwnd && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
}

bool CFilePreviewPane::Create(HWND parent, int id)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), kPreviewClassName, &wc)) {
        wc.lpfnWndProc = &CFilePreviewPane::WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        wc.lpszClassName = kPreviewClassName;
        if (!RegisterClassExW(&wc))
            return false;
    }
    m_hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, kPreviewClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    return m_hwnd != nullptr;
}

LRESULT CALLBACK CFilePreviewPane::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    const auto* self = reinterpret_cast<const CFilePreviewPane*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);  // so that it hears "!"
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS;
    case WM_KEYDOWN:
        // "!" is Shift+1 on Japanese keyboards as on others.
        if (wParam == '1' && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
            if (auto* pane = reinterpret_cast<CFilePreviewPane*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
                pane->EnterPassword();
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (self)
            self->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void CFilePreviewPane::Paint(HDC dc) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (m_picture) {
        // Fitted into the pane, keeping the card's proportions, never enlarged.
        const int roomX = std::max<int>(1, client.right - 2 * kMargin), roomY = std::max<int>(1, client.bottom - 2 * kMargin);
        const double scale = std::min({1.0, double(roomX) / m_size.cx, double(roomY) / m_size.cy});
        const int w = std::max(1, int(m_size.cx * scale)), h = std::max(1, int(m_size.cy * scale));
        const int x = (client.right - w) / 2, y = (client.bottom - h) / 2;
        HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, m_picture);
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, x, y, w, h, source, 0, 0, m_size.cx, m_size.cy, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        const RECT frame{x - 1, y - 1, x + w + 1, y + h + 1};
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    RECT text = client;
    InflateRect(&text, -kMargin, -kMargin);
    const HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, m_text.c_str(), int(m_text.size()), &text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, font);
}

void CFilePreviewPane::DropPicture()
{
    if (m_picture)
        DeleteObject(m_picture);
    m_picture = nullptr;
    m_size = {};
}

void CFilePreviewPane::ShowFile(const std::wstring& path)
{
    if (path == m_path && !path.empty())
        return;
    Load(path, {});
}

bool CFilePreviewPane::EnterPassword()
{
    if (!m_needsPassword || m_path.empty())
        return false;
    std::wstring password;
    const std::wstring path = m_path;
    const int answer = AskFilePassword(GetAncestor(m_hwnd, GA_ROOT), path, password);
    // A cancelled or refused entry leaves the message in place.
    if (answer == 1 && !password.empty()) {
        std::u16string entry = ToU16(password);
        Load(path, entry);
        SecureZeroMemory(entry.data(), entry.size() * sizeof(char16_t));
    }
    SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    return answer != -1;
}

void CFilePreviewPane::Load(const std::wstring& path, std::u16string_view password)
{
    DropPicture();
    m_path = path;
    const PreviewSource source = ResolvePreview(std::filesystem::path(path), password);
    m_needsPassword = source.needsPassword;
    m_text = ToWide(source.text);
    if (!source.png.empty()) {
        m_picture = DecodePicture(source.png, m_size);
        if (!m_picture)
            m_text = ToWide(std::u16string(kNoPreviewText));
    }
    if (m_hwnd)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CFilePreviewPane::Clear()
{
    DropPicture();
    m_needsPassword = false;
    m_path.clear();
    m_text.clear();
    if (m_hwnd)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

}  // namespace filer
