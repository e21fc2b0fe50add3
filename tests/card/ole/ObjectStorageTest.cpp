/*
 * Writes streams through the system's structured storage, takes the storage as bytes, and checks
 * that IsSoundCompoundFile accepts them and that a storage reopened from them returns the same
 * streams. Each case lists its streams as StreamSpec entries, and the same list drives both the
 * writing and the reading pass. Expected contents are not kept, because Pattern rebuilds them from
 * a stream's name and size.
 */
#include "card/ole/ObjectStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "card/ole/core/CompoundFileCheck.h"

namespace {

// What is written into a storage before its bytes are taken: streams of the
// given sizes (in the root or in one sub-storage), some destroyed again, some
// grown and cut back across the small-stream limit.
struct StreamSpec {
    std::wstring name;
    std::uint32_t size;
    std::uint32_t grownTo = 0; // written to this size first, then cut to `size`
    bool inSubStorage = false;
    bool destroyed = false;
};

struct WriterCase {
    const char* what;
    std::vector<StreamSpec> streams;
};

// Each byte depends on its position and the length of the name, not on the size, so a shorter
// pattern is the start of a longer one and a cut stream can still be compared. The i >> 9 term is
// needed because i * 7 repeats every 256 bytes, and without it swapped 512-byte blocks would look
// alike. For "Tiny", byte 0 is 4 * 31 = 124 and byte 512 is 125.
std::vector<std::uint8_t> Pattern(const std::wstring& name, std::uint32_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + name.size() * 31 + (i >> 9));
    return bytes;
}

void WriteStream(IStorage* storage, const StreamSpec& spec)
{
    IStream* stream = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        storage->CreateStream(spec.name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream));
    if (spec.grownTo) {
        const auto big = Pattern(spec.name, spec.grownTo);
        ASSERT_HRESULT_SUCCEEDED(stream->Write(big.data(), spec.grownTo, nullptr));
        ULARGE_INTEGER length = {};
        length.QuadPart = spec.size;
        // Cutting 9000 bytes to 300 crosses the 4096-byte limit, so the stream has to move from
        // ordinary sectors into the small-stream area.
        ASSERT_HRESULT_SUCCEEDED(stream->SetSize(length));
    } else if (spec.size) {
        const auto bytes = Pattern(spec.name, spec.size);
        ASSERT_HRESULT_SUCCEEDED(stream->Write(bytes.data(), spec.size, nullptr));
    }
    // The stream was opened for exclusive use, so it is let go before the caller destroys the
    // element or takes the bytes.
    stream->Release();
}

// A stream that cannot be opened gives the same empty result as one of size 0. The check on
// destroyed streams relies on this.
std::vector<std::uint8_t> ReadStream(IStorage* storage, const std::wstring& name)
{
    IStream* stream = nullptr;
    std::vector<std::uint8_t> out;
    if (FAILED(storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
        return out;
    STATSTG stat = {};
    // Leaving out the name spares an allocation that the caller would have to free.
    stream->Stat(&stat, STATFLAG_NONAME);
    out.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    if (!out.empty())
        stream->Read(out.data(), static_cast<ULONG>(out.size()), &read);
    // Shrinking to the count actually read makes a short read show up as a difference in size.
    out.resize(read);
    stream->Release();
    return out;
}

// Returns null when the call fails, which the callers' ASSERT_NE catches. Otherwise the caller
// owns the reference and must release it.
IStorage* SubStorage(IStorage* root, bool create)
{
    IStorage* sub = nullptr;
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (create)
        root->CreateStorage(L"Inner", STGM_CREATE | mode, 0, 0, &sub);
    else
        root->OpenStorage(L"Inner", nullptr, mode, nullptr, 0, &sub);
    return sub;
}

// Sizes rise by one per stream, so Many(12, 700) gives S0 with 700 bytes up to S11 with 711. Names
// of equal length share a pattern, and the differing sizes keep such streams apart.
std::vector<StreamSpec> Many(int count, std::uint32_t size)
{
    std::vector<StreamSpec> out;
    for (int i = 0; i < count; ++i)
        out.push_back({L"S" + std::to_wstring(i), size + static_cast<std::uint32_t>(i)});
    return out;
}

// Whatever the system's storage writes, at any size, the check before its
// reader lets through, and the streams read back as written.
TEST(ObjectStorageTest, EveryStorageTheSystemWritesOpensAgainWithItsStreams)
{
    // The sizes sit around limits of the compound file format. Streams under 4096 bytes go into
    // 64-byte mini sectors, larger ones into ordinary sectors. The header lists 109
    // allocation-table sectors, which with 512-byte sectors cover 109 * 128 * 512 = 7,143,424
    // bytes, so 7,500,000 needs more.
    const std::vector<WriterCase> cases = {
        {"nothing in it", {}},
        {"an empty stream", {{L"Empty", 0}}},
        {"one byte", {{L"Tiny", 1}}},
        {"one small sector", {{L"Mini", 64}}},
        {"just under the small-stream limit", {{L"Under", 4095}}},
        {"at the small-stream limit", {{L"At", 4096}}},
        {"just over it", {{L"Over", 4097}}},
        {"a picture-sized stream", {{L"\x02OlePres000", 150000}}},
        {"small and large side by side", {{L"PictureColour", 4}, {L"\x02OlePres000", 158}, {L"Big", 20000}}},
        {"more streams than one directory sector holds", Many(40, 100)},
        {"many small streams filling several mini sectors", Many(12, 700)},
        {"a stream grown past the limit and cut back", {{L"Shrunk", 300, 9000}}},
        {"a stream grown and cut to nothing", {{L"Cut", 0, 5000}}},
        {"a destroyed stream beside a kept one", {{L"Gone", 6000, 0, false, true}, {L"Kept", 200}}},
        {"streams in a sub-storage", {{L"Outer", 70}, {L"A", 5000, 0, true}, {L"B", 12, 0, true}}},
        {"more allocation-table sectors than the header lists", {{L"Huge", 7500000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto storage = CObjectStorage::Create();
        ASSERT_TRUE(storage);
        IStorage* root = storage->Storage();
        IStorage* sub = nullptr;
        for (const auto& s : c.streams) {
            // The sub-storage is made at the first stream that needs it and shared by the later
            // ones. In the last but one case, A creates it and B reuses it.
            if (s.inSubStorage && !sub)
                sub = SubStorage(root, true);
            IStorage* where = s.inSubStorage ? sub : root;
            ASSERT_NE(where, nullptr);
            WriteStream(where, s);
            if (s.destroyed) {
                ASSERT_HRESULT_SUCCEEDED(where->DestroyElement(s.name.c_str()));
            }
        }
        if (sub) {
            // This comes before the bytes are taken, so that nothing written in the sub-storage is
            // still pending.
            sub->Commit(STGC_DEFAULT);
            sub->Release();
        }
        const std::vector<std::uint8_t> bytes = storage->Bytes();
        ASSERT_FALSE(bytes.empty());
        // A refusal is recorded without ending the test, so the reopening below is still tried and
        // reported separately.
        EXPECT_TRUE(card::ole::IsSoundCompoundFile(bytes));
        auto reopened = CObjectStorage::Open(bytes);
        ASSERT_TRUE(reopened);
        IStorage* readSub = nullptr;
        for (const auto& s : c.streams) {
            if (s.inSubStorage && !readSub)
                readSub = SubStorage(reopened->Storage(), false);
            IStorage* where = s.inSubStorage ? readSub : reopened->Storage();
            ASSERT_NE(where, nullptr);
            const auto read = ReadStream(where, s.name);
            if (s.destroyed) {
                EXPECT_TRUE(read.empty());
            } else {
                // Comparing inside EXPECT_TRUE keeps a failure message to the two sizes, where
                // EXPECT_EQ would print from the byte vectors.
                EXPECT_TRUE(read == Pattern(s.name, s.size)) << "read " << read.size() << " of " << s.size;
            }
        }
        if (readSub)
            readSub->Release();
    }
}

} // namespace
