/*
 * Puts a data object of the test's own on the real Windows clipboard and checks what the OLE
 * clipboard classes read back from it. A test fills the fixture's source with blocks, storages or
 * streams, calls Offer to hand it to OLE, then reports the change by hand or lets a viewer window
 * do it. The checks cover the format list, the choice of picture and the object descriptors, which
 * are either taken as offered or built from a storage or a moniker. The source owns what is added
 * to it and gives readers copies or extra references, so a reader may release its medium freely.
 */
#include "uilib/ole/QxOleClipboard.h"

#include <gtest/gtest.h>

#include <ole2.h>

#include <cstring>
#include <string>

#include <shlobj.h>

#include <vector>

namespace {

const CLSID kClipStamp = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x11}};
const CLSID kClipOther = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x12}};

// What another program offers: each medium handed out as the receiver's own
// (a copy of a block, a reference to a storage or stream).
class OfferedData final : public IDataObject {
public:
    virtual ~OfferedData()
    {
        // The helpers in this file leave pUnkForRelease null, so ReleaseStgMedium frees the block
        // or releases the interface itself. This gives up the references and blocks taken over in
        // Add.
        for (auto& e : entries_)
            ReleaseStgMedium(&e.medium);
    }
    // Takes over the medium: the caller must not free or release it afterwards. A second entry of
    // the same format and medium type is kept but never found, since Find returns the first match.
    void Add(CLIPFORMAT format, const STGMEDIUM& medium)
    {
        FORMATETC fe;
        QxFillFormatEtc(&fe, format);
        // Narrowed to the one kind of medium held, because Find matches a request by this field.
        fe.tymed = medium.tymed;
        entries_.push_back({fe, medium});
    }
    void CacheGlobal(CLIPFORMAT format, HGLOBAL global)
    {
        STGMEDIUM m{};
        m.tymed = TYMED_HGLOBAL;
        m.hGlobal = global;
        Add(format, m);
    }
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs_); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count goes into a local because the members are gone after delete this.
        const LONG left = InterlockedDecrement(&refs_);
        if (!left)
            delete this;
        return left;
    }
    STDMETHODIMP GetData(FORMATETC* fe, STGMEDIUM* out) override
    {
        const Entry* e = Find(fe);
        if (!e)
            return DV_E_FORMATETC;
        *out = e->medium;
        // A null pUnkForRelease makes the receiver free the medium itself, so each case below must
        // give it something of its own. Handing out the stored handle would free it twice.
        out->pUnkForRelease = nullptr;
        switch (e->medium.tymed) {
        case TYMED_HGLOBAL: {
            // GlobalSize may be larger than the size asked for at allocation, so a reader can get
            // a few bytes past the data and has to rely on lengths or terminators inside it.
            const SIZE_T size = GlobalSize(e->medium.hGlobal);
            out->hGlobal = GlobalAlloc(GMEM_MOVEABLE, size);
            std::memcpy(GlobalLock(out->hGlobal), GlobalLock(e->medium.hGlobal), size);
            GlobalUnlock(out->hGlobal);
            GlobalUnlock(e->medium.hGlobal);
            return S_OK;
        }
        // The storage is shared, not copied; the added reference is the one the receiver releases.
        case TYMED_ISTORAGE: out->pstg->AddRef(); return S_OK;
        case TYMED_ISTREAM: out->pstm->AddRef(); return S_OK;
        default: return DV_E_TYMED;
        }
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* fe) override { return Find(fe) ? S_OK : DV_E_FORMATETC; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        // The interface wants ptd null even when no canonical format is given.
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> list;
        for (const auto& e : entries_)
            list.push_back(e.fe);
        // The enumerator works on its own copy of the array, so the local list may go out of scope
        // here.
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.data(), out);
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        FORMATETC fe;
        STGMEDIUM medium;
    };
    // The tymed values are bit masks: a request for TYMED_HGLOBAL | TYMED_ISTORAGE (1 | 8 = 9)
    // finds an entry held as TYMED_ISTORAGE (8). Aspect and index are not compared. The pointer is
    // good only until the next Add, which may move the entries.
    const Entry* Find(const FORMATETC* fe) const
    {
        for (const auto& e : entries_)
            if (e.fe.cfFormat == fe->cfFormat && (e.fe.tymed & fe->tymed))
                return &e;
        return nullptr;
    }
    std::vector<Entry> entries_;
    // Starts at one for the creator; the fixture gives that reference back in TearDown.
    LONG refs_ = 1;
};

// Copies the bytes into a movable block, the kind an HGLOBAL medium needs. The caller owns it
// until it goes to CacheGlobal.
HGLOBAL Global(const void* bytes, std::size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
}

// Lays out the 52-byte header with the name and its terminator right behind it. The name 年賀スタンプ
// has 6 characters, so it takes 14 bytes at offset 52 and cbSize is 66. dwSrcOfCopy stays 0,
// meaning no source text.
HGLOBAL Descriptor(REFCLSID id, const wchar_t* name)
{
    const std::size_t nameBytes = (wcslen(name) + 1) * sizeof(wchar_t);
    std::string block(sizeof(OBJECTDESCRIPTOR) + nameBytes, '\0');
    auto* d = reinterpret_cast<OBJECTDESCRIPTOR*>(block.data());
    d->cbSize = static_cast<ULONG>(block.size());
    d->clsid = id;
    d->dwDrawAspect = DVASPECT_CONTENT;
    d->dwFullUserTypeName = sizeof(OBJECTDESCRIPTOR);
    std::memcpy(block.data() + sizeof(OBJECTDESCRIPTOR), name, nameBytes);
    return Global(block.data(), block.size());
}

// An object's storage as a server writes it: its class and user type.
IStorage* ObjectStorage(REFCLSID id, const wchar_t* userType)
{
    IStorage* storage = nullptr;
    // The file has no given name and is deleted at its last release, so nothing has to be cleaned
    // up. EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                               0, &storage),
              S_OK);
    WriteClassStg(storage, id);
    WriteFmtUserTypeStg(storage, 0, const_cast<LPOLESTR>(userType));
    return storage;
}

class OleClipboardTest : public ::testing::Test {
protected:
    // SUCCEEDED also accepts S_FALSE, the answer when the thread was already initialized.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override
    {
        // The order matters: OLE drops its reference to the source first, then the fixture's
        // release destroys the source with its storages and streams, and only then may OLE itself
        // be shut down.
        OleSetClipboard(nullptr);
        source->Release();
        OleUninitialize();
    }
    // Offers the source's data on the clipboard, as another program would.
    void Offer()
    {
        ASSERT_EQ(OleSetClipboard(source), S_OK);
    }
    // Passes the caller's reference on to the source, so the tests never release the storage.
    void OfferStorage(CLIPFORMAT format, IStorage* storage)
    {
        STGMEDIUM medium{};
        medium.tymed = TYMED_ISTORAGE;
        medium.pstg = storage;
        source->Add(format, medium);
    }
    const QxOleFormats& f = QxOleFormats::Get();
    OfferedData* source = new OfferedData;
};

// The name's offset counts bytes from the start of the block, hence the char cast before the
// addition; 0 means there is no name. The text is copied before the unlock, since the pointer
// holds only while the block is locked.
std::wstring NameIn(HGLOBAL descriptor, CLSID& id)
{
    const auto* d = static_cast<const OBJECTDESCRIPTOR*>(GlobalLock(descriptor));
    id = d->clsid;
    std::wstring name = d->dwFullUserTypeName
                            ? reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(d) + d->dwFullUserTypeName)
                            : L"";
    GlobalUnlock(descriptor);
    return name;
}

TEST_F(OleClipboardTest, EmptyClipboardOffersNothing)
{
    OleSetClipboard(nullptr);
    // The clipboard belongs to the whole session, so whatever an earlier program left must go, or
    // the count below would not be 0.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    CQxOleClipboard clipboard;
    // No viewer window is attached here, so the change is reported by hand.
    clipboard.OnClipboardChanged();
    EXPECT_TRUE(clipboard.HasFormatList());
    EXPECT_EQ(clipboard.FormatCount(), 0u);
    EXPECT_EQ(clipboard.GetBestPictureFormat(), 0);
    EXPECT_FALSE(clipboard.IsPictureAvailable());
    EXPECT_FALSE(clipboard.IsDataAvailable(0, nullptr));
    EXPECT_FALSE(clipboard.CanEmbed());
    EXPECT_EQ(clipboard.GetObjectDescriptor(), nullptr);
}

TEST_F(OleClipboardTest, EmbeddedObjectWithItsOwnDescriptor)
{
    OfferStorage(f.embedSource, ObjectStorage(kClipStamp, L"年賀スタンプ"));
    source->CacheGlobal(f.objectDescriptor, Descriptor(kClipStamp, L"年賀スタンプ（説明）"));
    Offer();
    CQxOleClipboard clipboard;
    clipboard.OnClipboardChanged();
    // Not an exact count, as the system may list formats of its own beside the two offered.
    EXPECT_GE(clipboard.FormatCount(), 2u);
    EXPECT_TRUE(clipboard.IsEmbeddedObjectAvailable());
    EXPECT_FALSE(clipboard.IsLinkAvailable());
    EXPECT_TRUE(clipboard.IsDataAvailable(f.embedSource));
    EXPECT_FALSE(clipboard.IsDataAvailable(f.linkSource));
    const HGLOBAL descriptor = clipboard.GetObjectDescriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(clipboard.GetObjectDescriptor(), descriptor);  // cached
    CLSID id{};
    // This name differs from the user type in the storage, so it shows that the offered descriptor
    // was read and none was built.
    EXPECT_EQ(NameIn(descriptor, id), L"年賀スタンプ（説明）");
    EXPECT_TRUE(IsEqualCLSID(id, kClipStamp));
}

TEST_F(OleClipboardTest, ListedSourceGetsADescriptorFromItsStorage)
{
    OfferStorage(f.embedSource, ObjectStorage(kClipStamp, L"年賀スタンプ"));
    // Its own descriptor names another class: it must not be read.
    source->CacheGlobal(f.objectDescriptor, Descriptor(kClipOther, L"違う説明"));
    // Three zero-terminated strings: class, document and item. The class is one
    // ForcesDescriptorSynthesis accepts, which is why the offered descriptor is passed over.
    // sizeof keeps the zeros, where strlen would stop at the first.
    const char link[] = "ZEGRAPH.Graph.1\0C:\\graphs\\売上.zgr\0Sheet1\0";
    source->CacheGlobal(f.objectLink, Global(link, sizeof link));
    Offer();
    CQxOleClipboard clipboard;
    clipboard.OnClipboardChanged();
    const HGLOBAL descriptor = clipboard.GetObjectDescriptor();
    ASSERT_NE(descriptor, nullptr);
    CLSID id{};
    EXPECT_EQ(NameIn(descriptor, id), L"年賀スタンプ");
    EXPECT_TRUE(IsEqualCLSID(id, kClipStamp));
    const auto* d = static_cast<const OBJECTDESCRIPTOR*>(GlobalLock(descriptor));
    EXPECT_EQ(d->dwSrcOfCopy, 0u);
    // Header plus the 6 characters of 年賀スタンプ and a terminator: 52 + 14 = 66.
    EXPECT_EQ(d->cbSize, 52u + 2 * (6 + 1));
    EXPECT_EQ(d->dwStatus, 8u);
    GlobalUnlock(descriptor);
}

TEST_F(OleClipboardTest, LinkDescriptorFromTheLinkSourceMoniker)
{
    IMoniker* moniker = nullptr;
    ASSERT_EQ(CreateFileMoniker(L"C:\\年賀状\\住所.txt", &moniker), S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    // Nothing rewinds the stream after this, so it is offered with its position behind the saved
    // moniker.
    ASSERT_EQ(OleSaveToStream(moniker, stream), S_OK);
    moniker->Release();
    STGMEDIUM medium{};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    source->Add(f.linkSource, medium);
    Offer();
    CQxOleClipboard clipboard;
    clipboard.OnClipboardChanged();
    const HGLOBAL first = clipboard.GetLinkSourceDescriptor();
    ASSERT_NE(first, nullptr);
    const auto* d = static_cast<const OBJECTDESCRIPTOR*>(GlobalLock(first));
    ASSERT_NE(d->dwSrcOfCopy, 0u);
    // A moniker gives a source text but no user type name here, so that offset is 0.
    EXPECT_EQ(d->dwFullUserTypeName, 0u);
    const std::wstring text = reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(d) + d->dwSrcOfCopy);
    GlobalUnlock(first);
    EXPECT_NE(text.find(L"住所.txt"), std::wstring::npos);
    // A second read makes a new block (the first one is freed).
    const HGLOBAL second = clipboard.GetLinkSourceDescriptor();
    // Only null is ruled out: the freed block's handle value may be used again, so comparing it
    // with the first would prove nothing.
    ASSERT_NE(second, nullptr);
}

TEST_F(OleClipboardTest, PicturesInTheirOrderOfPreference)
{
    BITMAPINFOHEADER dib{};
    dib.biSize = sizeof dib;
    dib.biWidth = 1;
    dib.biHeight = 1;
    dib.biPlanes = 1;
    dib.biBitCount = 32;
    std::string bytes(reinterpret_cast<const char*>(&dib), sizeof dib);
    bytes.append(4, '\xFF');
    // Added before the snapshot, so that the snapshot's win below comes from preference and not
    // from the order offered.
    source->CacheGlobal(CF_DIB, Global(bytes.data(), bytes.size()));
    source->CacheGlobal(f.snapShot, Global("snap", 4));
    Offer();
    CQxOleClipboard clipboard;
    clipboard.OnClipboardChanged();
    EXPECT_TRUE(clipboard.IsPictureAvailable());
    EXPECT_EQ(clipboard.GetBestPictureFormat(), f.snapShot);
    EXPECT_FALSE(clipboard.IsEmbeddedObjectAvailable());
    EXPECT_FALSE(clipboard.IsDataAvailable(f.snapShot32));
}

TEST_F(OleClipboardTest, HeldDataObjectAndItsFormats)
{
    source->CacheGlobal(f.snapShot32, Global("snap32", 6));
    Offer();
    CQxOleDataObject data;
    EXPECT_EQ(data.BeginEnumFormats(), E_FAIL);  // nothing held yet
    ASSERT_TRUE(data.AttachClipboard(TRUE));
    ASSERT_EQ(data.BeginEnumFormats(), S_OK);
    FORMATETC fe;
    bool seen = false;
    // Runs to the end instead of stopping at the match, so the check after it can show that a
    // finished enumeration keeps returning false.
    while (data.GetNextFormat(&fe))
        seen |= fe.cfFormat == f.snapShot32;
    EXPECT_TRUE(seen);
    EXPECT_FALSE(data.GetNextFormat(&fe));
    EXPECT_FALSE(data.IsEmbeddedObjectAvailable());
}

TEST_F(OleClipboardTest, ViewerTellsTheClipboardOfChanges)
{
    CQxOleClipboard clipboard;
    auto viewer = std::make_unique<CQxClipboardViewerWnd>(&clipboard);
    // The window must exist before Offer, or it would miss the change it has to report.
    ASSERT_TRUE(viewer->Create());
    clipboard.SetViewer(std::move(viewer));
    source->CacheGlobal(f.snapShot, Global("snap", 4));
    Offer();
    // The change arrives as a message; wait for it as the message loop would.
    // Only the list the change makes holds the new format (the viewer made
    // an empty one when it joined the chain).
    auto listed = [&] {
        FORMATETC fe;
        clipboard.BeginEnumFormats();
        while (clipboard.GetNextFormat(&fe))
            if (fe.cfFormat == f.snapShot)
                return true;
        return false;
    };
    // At most 400 waits of 25 ms, about 10 seconds. The second look at the list skips the wait
    // when the messages just dispatched already brought the change.
    for (int i = 0; i < 400 && !listed(); ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (!listed())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
    }
    EXPECT_TRUE(listed());
}

}  // namespace
