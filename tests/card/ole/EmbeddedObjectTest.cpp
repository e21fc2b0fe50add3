/*
 * Checks that an OLE object can be created, drawn, edited, saved and loaded again, and which
 * picture is left when its program or its data is gone. The fixture registers a picture server
 * whose verb moves the object to its next colour, so one pixel sampled from a drawn frame tells
 * how many edits the object carries. Most tests follow one path: create in a storage, run verbs,
 * save, close the object, harm the storage or unregister the server, then load and compare state
 * and colour. Later tests take the same path through storage bytes and through the picture holder
 * that paints from them.
 */
#include "card/ole/EmbeddedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "card/ole/ObjectFramePictures.h"
#include "card/ole/ObjectStorage.h"
#include "card/ole/PictureServerFixture.h"

namespace {

using pctest::kPictureColours;

const RECT kFrame = {0, 0, 200, 150};
// Inside the server's ellipse and off the placeholder's cross.
const POINT kProbe = {50, 75};
const COLORREF kPlaceholderFill = RGB(235, 235, 235);

// Owns one reference and releases it at scope end. The tests declare the loaded object after its
// storage, so the object is destroyed first and the storage outlives it.
struct ComPtrStorage {
    IStorage* p = nullptr;
    ~ComPtrStorage()
    {
        if (p)
            p->Release();
    }
};

// A compound file in memory, like the card file's object storages.
IStorage* NewRootStorage()
{
    // With a null handle and TRUE, the lock bytes allocate their own memory and free it with their
    // last reference.
    ILockBytes* bytes = nullptr;
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes)))
        return nullptr;
    IStorage* root = nullptr;
    StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root);
    // The compound file holds its own reference to the lock bytes, so this one can go at once. If
    // the creation failed, root is still null and SetUp stops on it.
    bytes->Release();
    return root;
}

// The caller owns the returned reference, which is null on failure. A child storage stops working
// once its root is released, so the root must outlive it; an element that already has the name is
// replaced.
IStorage* NewObjectStorage(IStorage* root, const wchar_t* name)
{
    IStorage* storage = nullptr;
    root->CreateStorage(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &storage);
    return storage;
}

// The colour `draw` leaves at the probe point of a white frame.
COLORREF ColourAtProbe(const std::function<void(HDC)>& draw)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC because a new memory DC holds a one-pixel monochrome
    // bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kFrame.right, kFrame.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // White differs from the placeholder's grey, so a draw that paints nothing is not taken for a
    // placeholder.
    FillRect(dc, &kFrame, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(dc);
    const COLORREF colour = GetPixel(dc, kProbe.x, kProbe.y);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
}

COLORREF DrawnColour(const CEmbeddedObject& object)
{
    return ColourAtProbe([&](HDC dc) { object.Draw(dc, kFrame); });
}

// Cuts every stream of a storage whose name starts with `prefix` to `size` bytes.
void TruncateStreams(IStorage* storage, const std::wstring& prefix, ULONG size)
{
    // The names are gathered first and the enumerator released before any stream is resized, so
    // the storage is not changed while it is being listed.
    IEnumSTATSTG* e = nullptr;
    ASSERT_HRESULT_SUCCEEDED(storage->EnumElements(0, nullptr, 0, &e));
    std::vector<std::wstring> names;
    STATSTG stat = {};
    while (e->Next(1, &stat, nullptr) == S_OK) {
        // Finding the prefix with a search limited to position 0 is a starts-with test.
        if (stat.type == STGTY_STREAM && std::wstring(stat.pwcsName).rfind(prefix, 0) == 0)
            names.push_back(stat.pwcsName);
        // The enumerator allocates each name for the caller, who has to free it, also for elements
        // that do not match.
        CoTaskMemFree(stat.pwcsName);
    }
    e->Release();
    // Without a match the case would load an undamaged object. The assertion leaves just this
    // helper, but it still marks the test as failed.
    ASSERT_FALSE(names.empty()) << "no stream to damage";
    for (const auto& name : names) {
        IStream* stream = nullptr;
        ASSERT_HRESULT_SUCCEEDED(storage->OpenStream(name.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stream));
        ULARGE_INTEGER length = {};
        length.QuadPart = size;
        stream->SetSize(length);
        stream->Release();
    }
}

void WriteStream(IStorage* storage, const wchar_t* name, const std::string& bytes)
{
    IStream* stream = nullptr;
    // STGM_CREATE replaces a stream of the same name, so nothing of the old content is left behind
    // the new bytes.
    ASSERT_HRESULT_SUCCEEDED(storage->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream));
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    stream->Release();
}

// Gives each test an initialised OLE, a registered picture server and an empty root storage. Tests
// may unregister the server and register it again, and Register is also called while it is already
// registered.
class EmbeddedObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OLE has to be initialised on this thread before storages and objects are made.
        ASSERT_HRESULT_SUCCEEDED(OleInitialize(nullptr));
        ASSERT_TRUE(server_.Register()) << "cannot register the picture server";
        root_.p = NewRootStorage();
        ASSERT_NE(root_.p, nullptr);
    }
    void TearDown() override
    {
        server_.Unregister();
        OleUninitialize();
    }

    // A new object of the test class saved into its own storage after
    // `verbs` edits; the storage is returned with the object closed.
    IStorage* SavedObject(const wchar_t* name, int verbs)
    {
        // The caller takes over the storage reference, or gets null after a failure. The number of
        // verbs is also the index of the expected colour: 0 leaves kPictureColours[0], 2 leaves
        // kPictureColours[2].
        IStorage* storage = NewObjectStorage(root_.p, name);
        if (!storage)
            return nullptr;
        HRESULT error = S_OK;
        auto object = CEmbeddedObject::CreateFromClass(pctest::kPictureProgId, storage, error);
        // EXPECT is used here because gtest's ASSERT macros can only stand in functions that
        // return void.
        EXPECT_TRUE(object) << std::hex << error;
        if (!object) {
            storage->Release();
            return nullptr;
        }
        for (int i = 0; i < verbs; ++i)
            EXPECT_HRESULT_SUCCEEDED(object->DoVerb(0, nullptr, kFrame));
        // Saving comes after the verbs, so both the object's own data and its cached picture are
        // those of the last edit.
        EXPECT_HRESULT_SUCCEEDED(object->Save(storage));
        storage->Commit(STGC_DEFAULT);
        return storage;
    }

    pctest::PictureServer server_;
    ComPtrStorage root_;
};

// Follows one object through its life: colour 0 when new, colour 1 after a verb, still 1 when read
// back, and 2 after another verb, which shows that the loaded object goes on from the saved state.
TEST_F(EmbeddedObjectTest, NewObjectIsDrawnEditedByItsVerbAndKeepsTheEditWhenReadBack)
{
    ComPtrStorage storage;
    storage.p = NewObjectStorage(root_.p, L"Object1");
    ASSERT_NE(storage.p, nullptr);
    HRESULT error = S_OK;
    auto object = CEmbeddedObject::CreateFromClass(pctest::kPictureProgId, storage.p, error);
    ASSERT_TRUE(object) << std::hex << error;
    EXPECT_EQ(object->GetState(), CEmbeddedObject::State::kLive);
    EXPECT_EQ(DrawnColour(*object), kPictureColours[0]);
    const SIZEL extent = object->Extent();
    // 2000 by 1500 has the same 4:3 shape as the 200 by 150 frame.
    EXPECT_EQ(extent.cx, 2000);
    EXPECT_EQ(extent.cy, 1500);

    int changes = 0;
    // The handler refers to a local variable, which is still alive when the object is reset below.
    object->SetChangeHandler([&] { ++changes; });
    ASSERT_HRESULT_SUCCEEDED(object->DoVerb(0, nullptr, kFrame));
    EXPECT_GT(changes, 0) << "the frame was not told that its picture changed";
    EXPECT_EQ(DrawnColour(*object), kPictureColours[1]);
    ASSERT_HRESULT_SUCCEEDED(object->Save(storage.p));
    // The object is closed before loading, so the second one can know the edit only from the
    // storage.
    object.reset();

    auto reread = CEmbeddedObject::Load(storage.p);
    ASSERT_EQ(reread->GetState(), CEmbeddedObject::State::kLive) << std::hex << reread->LoadError();
    EXPECT_EQ(DrawnColour(*reread), kPictureColours[1]);
    // OLEIVERB_PRIMARY is 0, the same verb as the one run above.
    ASSERT_HRESULT_SUCCEEDED(reread->DoVerb(OLEIVERB_PRIMARY, nullptr, kFrame));
    EXPECT_EQ(DrawnColour(*reread), kPictureColours[2]);
}

TEST_F(EmbeddedObjectTest, AClassThatIsNotRegisteredMakesNoObject)
{
    ComPtrStorage storage;
    storage.p = NewObjectStorage(root_.p, L"Object1");
    // Starts as success, so the failure checked below must have been written by the call.
    HRESULT error = S_OK;
    EXPECT_FALSE(CEmbeddedObject::CreateFromClass(L"PortacdTest.NoSuchClass.1", storage.p, error));
    EXPECT_TRUE(FAILED(error));
}

TEST_F(EmbeddedObjectTest, WithoutItsProgramTheCachedPictureIsDrawnAndKeptWhenSavedElsewhere)
{
    ComPtrStorage storage;
    storage.p = SavedObject(L"Object1", 2);
    ASSERT_NE(storage.p, nullptr);
    // Unregistered only after the save, since creating and editing the object needs the server.
    server_.Unregister();

    auto object = CEmbeddedObject::Load(storage.p);
    EXPECT_EQ(object->GetState(), CEmbeddedObject::State::kCachedOnly);
    EXPECT_TRUE(FAILED(object->LoadError()));
    EXPECT_EQ(DrawnColour(*object), kPictureColours[2]);
    // A cached picture can be drawn but not edited: the verb is refused with an error and starts
    // nothing.
    EXPECT_EQ(object->DoVerb(0, nullptr, kFrame), E_UNEXPECTED);

    // Saved into another card file without its program, then opened where
    // the program is back: the object itself was not lost.
    ComPtrStorage copy;
    copy.p = NewObjectStorage(root_.p, L"Object2");
    ASSERT_HRESULT_SUCCEEDED(object->Save(copy.p));
    object.reset();
    // The server must be back before loading, because a live state here is what shows that the
    // object's own data went into the copy along with the picture.
    ASSERT_TRUE(server_.Register());
    auto again = CEmbeddedObject::Load(copy.p);
    ASSERT_EQ(again->GetState(), CEmbeddedObject::State::kLive);
    EXPECT_EQ(DrawnColour(*again), kPictureColours[2]);
}

// One way to harm a saved object, whether the server is still registered when it is loaded, and
// the state and colour that must result.
struct DamageCase {
    const char* what;
    bool serverRegistered;
    std::function<void(IStorage*)> damage;
    CEmbeddedObject::State expected;
    COLORREF colour;
};

TEST_F(EmbeddedObjectTest, DamagedObjectStorageGivesTheCachedPictureOrThePlaceholder)
{
    // As long as the cached picture is whole, the frame falls back to it and shows colour 1, from
    // the single edit. The placeholder is expected where the server is gone and the "\x02OlePres"
    // streams, in which OLE keeps the cached pictures, are cut. The explicit length 4 keeps the
    // zero bytes, at the first of which a plain string literal would end.
    const std::vector<DamageCase> cases = {
        {"the server's own data is out of range", true,
         [](IStorage* s) { WriteStream(s, L"PictureColour", std::string("\x63\0\0\0", 4)); },
         CEmbeddedObject::State::kCachedOnly, kPictureColours[1]},
        {"the server's own data is missing", true, [](IStorage* s) { s->DestroyElement(L"PictureColour"); },
         CEmbeddedObject::State::kCachedOnly, kPictureColours[1]},
        {"the cached picture is cut short, no program", false,
         [](IStorage* s) { TruncateStreams(s, L"\x02OlePres", 10); }, CEmbeddedObject::State::kPlaceholder,
         kPlaceholderFill},
        {"the cached picture is empty, no program", false, [](IStorage* s) { TruncateStreams(s, L"\x02OlePres", 0); },
         CEmbeddedObject::State::kPlaceholder, kPlaceholderFill},
        {"the class names an unknown program", true,
         [](IStorage* s) {
             const CLSID unknown = {0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x7f}};
             // Replaces just the class id; the cached picture streams stay as they were.
             WriteClassStg(s, unknown);
         },
         CEmbeddedObject::State::kCachedOnly, kPictureColours[1]},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have unregistered the server, and SavedObject cannot create an
        // object without it.
        ASSERT_TRUE(server_.Register());
        // Each case gets a storage of its own, Object1 to Object5, so no damage carries over.
        const std::wstring name = L"Object" + std::to_wstring(++n);
        ComPtrStorage storage;
        storage.p = SavedObject(name.c_str(), 1);
        ASSERT_NE(storage.p, nullptr);
        c.damage(storage.p);
        storage.p->Commit(STGC_DEFAULT);
        if (!c.serverRegistered)
            server_.Unregister();
        auto object = CEmbeddedObject::Load(storage.p);
        EXPECT_EQ(object->GetState(), c.expected);
        EXPECT_EQ(DrawnColour(*object), c.colour);
    }
}

TEST_F(EmbeddedObjectTest, AStorageWithNothingInItGivesThePlaceholder)
{
    ComPtrStorage storage;
    storage.p = NewObjectStorage(root_.p, L"Empty");
    auto object = CEmbeddedObject::Load(storage.p);
    EXPECT_EQ(object->GetState(), CEmbeddedObject::State::kPlaceholder);
    EXPECT_EQ(DrawnColour(*object), kPlaceholderFill);
    // A null storage is a permitted argument: Load still returns an object, in the placeholder
    // state, so a caller can draw it without a check.
    auto none = CEmbeddedObject::Load(nullptr);
    EXPECT_EQ(none->GetState(), CEmbeddedObject::State::kPlaceholder);
}

struct BytesDamage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    bool opens; // whether the bytes are still a sound storage
};

TEST_F(EmbeddedObjectTest, ObjectStorageBytesCarryTheObjectAndDamagedBytesNeverGiveAWrongPicture)
{
    auto storage = CObjectStorage::Create();
    ASSERT_TRUE(storage);
    HRESULT error = S_OK;
    auto object = CEmbeddedObject::CreateFromClass(pctest::kPictureProgId, storage->Storage(), error);
    ASSERT_TRUE(object) << std::hex << error;
    ASSERT_HRESULT_SUCCEEDED(object->DoVerb(0, nullptr, kFrame));
    ASSERT_HRESULT_SUCCEEDED(object->Save(storage->Storage()));
    object.reset();
    const std::vector<std::uint8_t> bytes = storage->Bytes();
    // The damage below writes into the 512-byte header and clears what follows it, so the bytes
    // must reach beyond the header.
    ASSERT_GE(bytes.size(), 1024u);

    auto reopened = CObjectStorage::Open(bytes);
    ASSERT_TRUE(reopened);
    auto reread = CEmbeddedObject::Load(reopened->Storage());
    ASSERT_EQ(reread->GetState(), CEmbeddedObject::State::kLive) << std::hex << reread->LoadError();
    EXPECT_EQ(DrawnColour(*reread), kPictureColours[1]);
    // The object is let go before the storage it was loaded from.
    reread.reset();

    const std::vector<BytesDamage> cases = {
        {"no bytes", [](auto& b) { b.clear(); }, false},
        {"only the header", [](auto& b) { b.resize(512); }, false},
        {"the signature is wrong", [](auto& b) { b[0] ^= 0xff; }, false},
        {"text instead of a storage", [](auto& b) { std::fill(b.begin(), b.end(), std::uint8_t('x')); }, false},
        {"cut in half", [](auto& b) { b.resize(b.size() / 2); }, false},
        {"the sectors after the header zeroed", [](auto& b) { std::fill(b.begin() + 512, b.end(), 0); }, false},
        {"the allocation table points past the end",
         [](auto& b) {
             // The first allocation-table sector number (header offset 0x4c).
             b[0x4c] = 0xf0;
             // Stored low byte first, the four bytes read as sector 0x0ffffff0.
             b[0x4d] = 0xff;
             b[0x4e] = 0xff;
             b[0x4f] = 0x0f;
         },
         false},
        {"trailing bytes after the last sector", [](auto& b) { b.insert(b.end(), 300, std::uint8_t(0)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case harms a fresh copy of the sound bytes.
        std::vector<std::uint8_t> damaged = bytes;
        c.damage(damaged);
        auto opened = CObjectStorage::Open(damaged);
        if (!c.opens) {
            EXPECT_FALSE(opened);
            continue;
        }
        // Whatever part can still be read, the frame shows the object's own
        // picture or the placeholder, never anything else.
        auto loaded = CEmbeddedObject::Load(opened ? opened->Storage() : nullptr);
        const COLORREF drawn = DrawnColour(*loaded);
        EXPECT_TRUE(drawn == kPictureColours[1] || drawn == kPlaceholderFill) << std::hex << drawn;
        // State and picture have to agree: an object that reports itself as a placeholder must not
        // show a colour of its own.
        if (loaded->GetState() == CEmbeddedObject::State::kPlaceholder) {
            EXPECT_EQ(drawn, kPlaceholderFill);
        }
    }
}

// The holder is passed by reference because it keeps pictures from one call to the next, which the
// count in the test below depends on.
COLORREF PaintedColour(CObjectFramePictures& pictures, const std::vector<std::uint8_t>& storage)
{
    return ColourAtProbe([&](HDC dc) { pictures.Paint(dc, kFrame, storage); });
}

TEST_F(EmbeddedObjectTest, FramePicturesDrawEachStoredObjectAndReadItOnce)
{
    std::vector<std::vector<std::uint8_t>> stored;
    // Entry i is saved after i verbs, so it must paint kPictureColours[i].
    for (int verbs = 0; verbs < 3; ++verbs) {
        auto storage = CObjectStorage::Create();
        ASSERT_TRUE(storage);
        HRESULT error = S_OK;
        auto object = CEmbeddedObject::CreateFromClass(pctest::kPictureProgId, storage->Storage(), error);
        ASSERT_TRUE(object) << std::hex << error;
        for (int i = 0; i < verbs; ++i)
            ASSERT_HRESULT_SUCCEEDED(object->DoVerb(0, nullptr, kFrame));
        ASSERT_HRESULT_SUCCEEDED(object->Save(storage->Storage()));
        object.reset();
        stored.push_back(storage->Bytes());
    }
    CObjectFramePictures pictures;
    // The second round paints the same bytes again. The count of 3 afterwards shows that it added
    // no entries and that equal bytes find the one already held.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(PaintedColour(pictures, stored[i]), kPictureColours[i]) << i;
    }
    EXPECT_EQ(pictures.Held(), stored.size());

    // Bytes that are no storage draw the placeholder, however often painted.
    const std::vector<std::uint8_t> garbage(4096, 0x5a);
    EXPECT_EQ(PaintedColour(pictures, garbage), kPlaceholderFill);
    EXPECT_EQ(PaintedColour(pictures, garbage), kPlaceholderFill);
    // Unreadable bytes take one entry as well, 3 + 1 = 4, and painting them twice does not add a
    // second.
    EXPECT_EQ(pictures.Held(), stored.size() + 1);
}

} // namespace
