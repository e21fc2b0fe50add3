/*
 * Tells what the clipboard holds and produces OLE descriptors for it, building them when the owner
 * supplies none. The viewer window sits in the clipboard viewer chain and reports changes to
 * OnClipboardChanged, which drops the cached state, asks OLE whether the content can be embedded
 * or linked and, in list mode, records the formats. The object descriptor is cached until the next
 * change, while the link descriptor is fetched again on each call through a worker thread. Both
 * handles stay the property of the clipboard object, so callers must not free them.
 */
#include "uilib/ole/QxOleClipboard.h"

#include <ole2.h>

#include <array>
#include <cstring>
#include <optional>

#include "uilib/ole/core/OleDescriptor.h"

namespace {

// The caller owns the block. Null stands for failure and also for empty input, since a movable
// block of size 0 is created discarded and cannot be locked.
HGLOBAL ToGlobal(const std::vector<std::uint8_t>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (!h)
        return nullptr;
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(h);
        return h;
    }
    GlobalFree(h);
    return nullptr;
}

// Copies the block and leaves the handle with the caller. GlobalSize may exceed the size once
// asked for, so extra bytes can follow the real data.
std::vector<std::uint8_t> GlobalBytes(HGLOBAL h)
{
    std::vector<std::uint8_t> out;
    if (!h)
        return out;
    const SIZE_T size = GlobalSize(h);
    if (const void* p = GlobalLock(h)) {
        out.assign(static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + size);
        GlobalUnlock(h);
    }
    return out;
}

std::u16string FromAnsi(const std::string& text)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n > 0 ? n : 0), u'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                            reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}

std::array<std::uint8_t, 16> ClassBytes(REFCLSID id)
{
    std::array<std::uint8_t, 16> out{};
    std::memcpy(out.data(), &id, 16);
    return out;
}

// The clipboard's data object, or the held one.
IDataObject* ClipboardData()
{
    IDataObject* data = nullptr;
    return SUCCEEDED(OleGetClipboard(&data)) ? data : nullptr;
}

HGLOBAL ReadGlobal(IDataObject* data, CLIPFORMAT format)
{
    if (!data)
        return nullptr;
    FORMATETC fe;
    QxFillFormatEtc(&fe, format);
    STGMEDIUM medium{};
    if (data->GetData(&fe, &medium) != S_OK)
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // With no pUnkForRelease the receiver owns the block, so it is handed on without
    // ReleaseStgMedium, which would free it.
    if (!medium.pUnkForRelease)
        return medium.hGlobal;
    // A lent block is copied so that it can be kept.
    const HGLOBAL copy = ToGlobal(GlobalBytes(medium.hGlobal));
    ReleaseStgMedium(&medium);
    return copy;
}

struct LinkReadJob {
    CLIPFORMAT format;
    HGLOBAL result = nullptr;
};

DWORD WINAPI ReadLinkDescriptor(void* param)
{
    auto* job = static_cast<LinkReadJob*>(param);
    // The thread needs OLE of its own to reach the clipboard at all.
    const bool ole = SUCCEEDED(OleInitialize(nullptr));
    if (IDataObject* data = ClipboardData()) {
        job->result = ReadGlobal(data, job->format);
        data->Release();
    }
    // Only a successful OleInitialize may be balanced; S_FALSE counts as one too.
    if (ole)
        OleUninitialize();
    return 0;
}

}  // namespace

CQxOleClipboard::CQxOleClipboard() = default;

CQxOleClipboard::~CQxOleClipboard()
{
    viewer_.reset();  // its window first, so that no change arrives half-way
}

void CQxOleClipboard::SetViewer(std::unique_ptr<CQxClipboardViewerWnd> viewer) { viewer_ = std::move(viewer); }

void CQxOleClipboard::AddToList(const FORMATETC& formatEtc)
{
    if (!hasList_)
        return;
    FORMATETC copy = formatEtc;
    // The pointer leads to memory of the caller that may be gone when the list is read.
    copy.ptd = nullptr;
    list_.push_back(copy);
}

HRESULT CQxOleClipboard::BeginEnumFormats()
{
    if (!listMode_)
        return CQxOleDataObject::BeginEnumFormats();
    listPos_ = 0;
    return S_OK;
}

BOOL CQxOleClipboard::GetNextFormat(FORMATETC* formatEtc)
{
    if (!listMode_)
        return CQxOleDataObject::GetNextFormat(formatEtc);
    if (!hasList_ || listPos_ >= list_.size())
        return FALSE;
    *formatEtc = list_[listPos_++];
    return TRUE;
}

void CQxOleClipboard::FreeCachedData()
{
    list_.clear();
    hasList_ = false;
    listPos_ = 0;
    if (objectDescriptor_) {
        GlobalFree(objectDescriptor_);
        objectDescriptor_ = nullptr;
    }
    canEmbed_ = canLink_ = FALSE;
}

void CQxOleClipboard::OnClipboardChanged()
{
    // GetObjectDescriptor sets busy_ while it works; a change handled then would free the
    // descriptor it is still building.
    if (busy_)
        return;
    FreeCachedData();
    IDataObject* data = ClipboardData();
    if (data) {
        // Compared with S_OK because S_FALSE, the answer for no, also passes SUCCEEDED.
        canEmbed_ = OleQueryCreateFromData(data) == S_OK;
        canLink_ = OleQueryLinkFromData(data) == S_OK;
        data->Release();
    }
    if (!listMode_)
        return;
    // Set before the clipboard is opened: when another window holds it, the list starts empty and
    // IsDataAvailable adds what it finds.
    hasList_ = true;
    if (!OpenClipboard(nullptr))
        return;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) {
        FORMATETC fe;
        QxFillFormatEtc(&fe, static_cast<CLIPFORMAT>(f));
        list_.push_back(fe);
    }
    CloseClipboard();
}

// The order of the list is the order of preference: with both CF_DIB and CF_BITMAP present and
// nothing earlier, CF_DIB is returned. 0 means no picture or a clipboard that could not be opened.
CLIPFORMAT CQxOleClipboard::GetBestPictureFormat()
{
    if (!OpenClipboard(nullptr))
        return 0;
    CLIPFORMAT best = 0;
    for (CLIPFORMAT f : {formats_.snapShot32, formats_.snapShot, static_cast<CLIPFORMAT>(CF_METAFILEPICT),
                         static_cast<CLIPFORMAT>(CF_DIB), static_cast<CLIPFORMAT>(CF_BITMAP)}) {
        if (IsClipboardFormatAvailable(f)) {
            best = f;
            break;
        }
    }
    CloseClipboard();
    return best;
}

BOOL CQxOleClipboard::IsPictureAvailable()
{
    for (CLIPFORMAT f : {formats_.snapShot, formats_.snapShot32})
        if (IsDataAvailable(f))
            return TRUE;
    return CQxOleDataObject::IsPictureAvailable();
}

BOOL CQxOleClipboard::GetData(FORMATETC* formatEtc, STGMEDIUM* medium)
{
    if (!formatEtc || !medium)
        return FALSE;
    if (dataObject_)
        return dataObject_->GetData(formatEtc, medium) == S_OK;
    IDataObject* data = ClipboardData();
    if (!data)
        return FALSE;
    const bool ok = data->GetData(formatEtc, medium) == S_OK;
    data->Release();
    return ok;
}

// Searches from cheap to costly: the recorded list, the open clipboard, then the data object's
// QueryGetData. The first two compare just the format number, so a listed format is reported
// available even if formatEtc asks for another medium or aspect. Later finds go into the list, if
// there is one, which shortens the next query. formatEtc wins when both arguments are given.
BOOL CQxOleClipboard::IsDataAvailable(CLIPFORMAT format, const FORMATETC* formatEtc)
{
    if (!format && !formatEtc)
        return FALSE;
    FORMATETC wanted;
    if (formatEtc)
        wanted = *formatEtc;
    else
        QxFillFormatEtc(&wanted, format);
    if (hasList_)
        for (const FORMATETC& fe : list_)
            if (fe.cfFormat == wanted.cfFormat)
                return TRUE;
    if (OpenClipboard(nullptr)) {
        const BOOL there = IsClipboardFormatAvailable(wanted.cfFormat);
        CloseClipboard();
        if (there) {
            AddToList(wanted);
            return TRUE;
        }
    }
    BOOL there = FALSE;
    if (IDataObject* data = ClipboardData()) {
        there = data->QueryGetData(&wanted) == S_OK;
        data->Release();
    }
    if (there)
        AddToList(wanted);
    return there;
}

HGLOBAL CQxOleClipboard::GetObjectDescriptor()
{
    if (objectDescriptor_)
        return objectDescriptor_;
    busy_ = true;
    bool forced = false;
    if (IDataObject* data = ClipboardData()) {
        // The owner link is tried before the object link. Its class name can force a built
        // descriptor, in which case the one on the clipboard is not read.
        HGLOBAL link = ReadGlobal(data, formats_.ownerLink);
        if (!link)
            link = ReadGlobal(data, formats_.objectLink);
        if (link) {
            const std::vector<std::uint8_t> bytes = GlobalBytes(link);
            GlobalFree(link);
            forced = qx::ole::ForcesDescriptorSynthesis(qx::ole::ParseOle1Link(bytes).className);
        }
        if (!forced)
            objectDescriptor_ = ReadGlobal(data, formats_.objectDescriptor);
        data->Release();
    }
    if (!objectDescriptor_ && AttachClipboard(FALSE)) {
        objectDescriptor_ = SynthesizeObjectDescriptor();
        ReleaseDataObject();
    }
    busy_ = false;
    return objectDescriptor_;
}

// Tries the owner link first, whose ProgID leads through the registry to a CLSID; when that way
// yields no usable CLSID, the class comes from the storage of an embedding format instead. Only
// the first way can supply a source text.
HGLOBAL CQxOleClipboard::SynthesizeObjectDescriptor()
{
    // An OLE 1 owner link names the class by ProgID.
    if (OpenClipboard(nullptr)) {
        // The handle from GetClipboardData belongs to the clipboard, so its bytes are copied
        // before closing and it is not freed.
        std::vector<std::uint8_t> bytes = GlobalBytes(GetClipboardData(formats_.ownerLink));
        CloseClipboard();
        if (!bytes.empty()) {
            const qx::ole::Ole1Link link = qx::ole::ParseOle1Link(bytes);
            char value[64] = {};
            LONG size = sizeof value;
            CLSID id{};
            if (RegQueryValueA(HKEY_CLASSES_ROOT, (link.className + "\\CLSID").c_str(), value, &size) ==
                    ERROR_SUCCESS) {
                // Registry text may be stored without a terminator. A CLSID in braces takes 38
                // characters plus the null, 39 of the 64 bytes.
                value[sizeof value - 1] = '\0';
                const std::u16string text = FromAnsi(value);
                if (SUCCEEDED(CLSIDFromString(reinterpret_cast<LPCOLESTR>(text.c_str()), &id)) &&
                    !IsEqualCLSID(id, CLSID_NULL)) {
                    std::u16string name;
                    LPOLESTR type = nullptr;
                    if (SUCCEEDED(OleRegGetUserType(id, USERCLASSTYPE_FULL, &type)) && type) {
                        name = reinterpret_cast<const char16_t*>(type);
                        CoTaskMemFree(type);
                    }
                    std::optional<std::u16string> source;
                    if (const auto s = qx::ole::Ole1SourceText(link))
                        source = FromAnsi(*s);
                    return ToGlobal(qx::ole::BuildObjectDescriptor(ClassBytes(id), name, source));
                }
            }
        }
    }
    for (CLIPFORMAT format : {formats_.embedSource, formats_.embeddedObject}) {
        FORMATETC fe;
        QxFillFormatEtc(&fe, format);
        STGMEDIUM medium{};
        if (!GetData(&fe, &medium))
            continue;
        if (medium.tymed != TYMED_ISTORAGE || !medium.pstg) {
            ReleaseStgMedium(&medium);
            continue;
        }
        CLSID id{};
        LPOLESTR type = nullptr;
        HGLOBAL result = nullptr;
        if (SUCCEEDED(ReadClassStg(medium.pstg, &id))) {
            std::u16string name;
            if (SUCCEEDED(ReadFmtUserTypeStg(medium.pstg, nullptr, &type)) && type) {
                name = reinterpret_cast<const char16_t*>(type);
                CoTaskMemFree(type);
            }
            result = ToGlobal(qx::ole::BuildObjectDescriptor(ClassBytes(id), name, std::nullopt));
        }
        ReleaseStgMedium(&medium);
        if (result)
            return result;
    }
    return nullptr;
}

// Frees the handle of the previous call, so a caller may not keep it across calls. When the worker
// brings nothing back, the descriptor is built from the link formats.
HGLOBAL CQxOleClipboard::GetLinkSourceDescriptor()
{
    if (linkDescriptor_) {
        GlobalFree(linkDescriptor_);
        linkDescriptor_ = nullptr;
    }
    LinkReadJob job{formats_.linkSourceDescriptor};
    const HANDLE thread = CreateThread(nullptr, 0, ReadLinkDescriptor, &job, 0, nullptr);
    if (!thread)
        return nullptr;
    // The user-interface thread keeps dispatching what OLE sends it while the
    // worker asks the clipboard's owner.
    for (;;) {
        // With one handle, WAIT_OBJECT_0 means the thread has ended and WAIT_OBJECT_0 + 1 that
        // messages wait. The inner loop must empty the queue, because messages already seen do not
        // wake the wait again.
        const DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
        if (r != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    CloseHandle(thread);
    linkDescriptor_ = job.result;
    if (!linkDescriptor_)
        linkDescriptor_ = SynthesizeLinkDescriptor();
    return linkDescriptor_;
}

// Descriptors from here carry at most a source text, with no class or type name. A non-empty
// object link settles the result even if it names no source; the link source moniker is tried only
// when that format is missing or empty.
HGLOBAL CQxOleClipboard::SynthesizeLinkDescriptor()
{
    FORMATETC fe;
    QxFillFormatEtc(&fe, formats_.objectLink);
    STGMEDIUM medium{};
    if (GetData(&fe, &medium)) {
        std::vector<std::uint8_t> bytes;
        if (medium.tymed == TYMED_HGLOBAL)
            bytes = GlobalBytes(medium.hGlobal);
        ReleaseStgMedium(&medium);
        if (!bytes.empty()) {
            const auto source = qx::ole::Ole1SourceText(qx::ole::ParseOle1Link(bytes));
            std::optional<std::u16string> text;
            if (source)
                text = FromAnsi(*source);
            return ToGlobal(qx::ole::BuildObjectDescriptor({}, u"", text));
        }
    }
    QxFillFormatEtc(&fe, formats_.linkSource);
    medium = STGMEDIUM{};
    if (!GetData(&fe, &medium))
        return nullptr;
    HGLOBAL result = nullptr;
    if (medium.tymed == TYMED_ISTREAM && medium.pstm) {
        const LARGE_INTEGER start{};
        // The stream can arrive positioned at its end, so it is rewound before the moniker is
        // loaded.
        medium.pstm->Seek(start, STREAM_SEEK_SET, nullptr);
        IMoniker* moniker = nullptr;
        if (SUCCEEDED(OleLoadFromStream(medium.pstm, IID_IMoniker, reinterpret_cast<void**>(&moniker))) && moniker) {
            IBindCtx* bind = nullptr;
            LPOLESTR name = nullptr;
            if (SUCCEEDED(CreateBindCtx(0, &bind)) && SUCCEEDED(moniker->GetDisplayName(bind, nullptr, &name)) &&
                name) {
                result = ToGlobal(qx::ole::BuildObjectDescriptor({}, u"", std::u16string(
                                                                            reinterpret_cast<const char16_t*>(name))));
                CoTaskMemFree(name);
            }
            if (bind)
                bind->Release();
            moniker->Release();
        }
    }
    ReleaseStgMedium(&medium);
    return result;
}

// DestroyWindow sends WM_DESTROY at once, which leaves the chain and clears hwnd_. It works only
// on the thread that created the window.
CQxClipboardViewerWnd::~CQxClipboardViewerWnd()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
}

BOOL CQxClipboardViewerWnd::Create()
{
    static const wchar_t* const kClass = L"QxClipboardViewer";
    WNDCLASSW wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);  // a second registration fails harmlessly
    hwnd_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
    return hwnd_ != nullptr;
}

LRESULT CALLBACK CQxClipboardViewerWnd::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CQxClipboardViewerWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // WM_CREATE arrives before CreateWindowExW returns and needs hwnd_, so it is set here.
        self->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<CQxClipboardViewerWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CQxClipboardViewerWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: next_ = SetClipboardViewer(hwnd_); return 0;
    case WM_DRAWCLIPBOARD:
        // Viewers pass each change on themselves; without this, windows further down the chain
        // would miss it.
        if (next_ && next_ != hwnd_)
            SendMessageW(next_, message, wParam, lParam);
        if (clipboard_)
            clipboard_->OnClipboardChanged();
        return 0;
    case WM_CHANGECBCHAIN:
        // If the chain runs from here to B to C and B leaves, wParam is B and lParam is C, so
        // next_ becomes C; a removal further on is passed along.
        if (reinterpret_cast<HWND>(wParam) == next_)
            next_ = reinterpret_cast<HWND>(lParam);
        else if (next_)
            SendMessageW(next_, message, wParam, lParam);
        return 0;
    case WM_DESTROY:
        // Leaving the chain needs the handle while the window still exists. The stored pointer is
        // then cleared so that WM_NCDESTROY, which follows, does not reach OnMessage with a null
        // hwnd_.
        ChangeClipboardChain(hwnd_, next_);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return 0;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}
