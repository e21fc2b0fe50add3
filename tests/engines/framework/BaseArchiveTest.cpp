// Archives: the byte encoding at the length boundaries, round trips through
// memory and real files, and damaged or short data.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "framework/FwArchive.h"
#include "framework/FwFile.h"
#include "framework/FwMemory.h"

namespace {

// A memory file holding what the store step wrote, ready to load.
class ArchiveRoundTrip : public ::testing::Test {
protected:
    // Runs the store step through an archive on a memory file and returns the raw bytes, so tests
    // can check the encoding itself before loading it again. A small bufferSize forces the archive
    // to flush in the middle of the data.
    template <class Store>
    std::string Stored(Store store, int bufferSize = 4096) {
        CFwMemFile file;
        {
            CFwArchive ar(&file, CFwArchive::store, bufferSize);
            store(ar);
            // Close() writes out what is still buffered. Without it the file could be shorter than
            // what was stored when its data is copied below.
            ar.Close();
        }
        // The bytes are copied because GetData() points into the memory file, which ends with this
        // function.
        return std::string(reinterpret_cast<const char*>(file.GetData()), static_cast<size_t>(file.GetLength()));
    }

    // Loads from bytes; the loader runs against a read-only memory file.
    template <class Loader>
    void Load(const std::string& bytes, Loader load, int bufferSize = 4096) {
        // The file is declared before the archive so that it outlives it. The archive holds a
        // pointer to the file and is destroyed first.
        CFwMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CFwArchive ar(&file, CFwArchive::load, bufferSize);
        load(ar);
    }

    // Takes a plain function pointer so that the cases can hold lambdas without captures in a
    // table. It fails the test both when nothing is thrown and when the cause is not endOfFile.
    static void ExpectEndOfFile(const std::string& bytes, void (*read)(CFwArchive&)) {
        CFwMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CFwArchive ar(&file, CFwArchive::load);
        try {
            read(ar);
            ADD_FAILURE() << "no exception";
        } catch (CFwArchiveException* e) {
            EXPECT_EQ(e->m_cause, CFwArchiveException::endOfFile);
            // Framework exceptions are thrown as pointers, so each handler has to release its own
            // with Delete().
            e->Delete();
        }
    }
};

struct StringCase {
    const char* label;
    int length;
    std::string header;  // expected length prefix
};
// Makes the test framework print the label instead of a dump of the structure's bytes.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.label; }

class ArchiveString : public ArchiveRoundTrip, public ::testing::WithParamInterface<StringCase> {};

TEST_P(ArchiveString, LengthPrefixAndRoundTrip) {
    const StringCase& c = GetParam();
    CString text;
    char* p = text.GetBuffer(c.length);
    for (int i = 0; i < c.length; ++i) {
        p[i] = static_cast<char>('a' + i % 26);
    }
    // The explicit length sets the size of the string, so nothing depends on a terminator in the
    // buffer. With length 0 the loop above writes nothing and the string stays empty.
    text.ReleaseBuffer(c.length);
    // The WORD after the string is a sentinel: if loading takes one byte too many or too few, it
    // no longer reads back as 0xBEEF.
    std::string bytes = Stored([&](CFwArchive& ar) { ar << text << static_cast<WORD>(0xBEEF); });
    ASSERT_EQ(bytes.size(), c.header.size() + static_cast<size_t>(c.length) + 2);
    EXPECT_EQ(bytes.substr(0, c.header.size()), c.header);
    Load(bytes, [&](CFwArchive& ar) {
        CString back;
        WORD sentinel = 0;
        ar >> back >> sentinel;
        EXPECT_EQ(back.GetLength(), c.length);
        EXPECT_TRUE(back == text);
        EXPECT_EQ(sentinel, 0xBEEF);
    });
}

// Lengths up to 254 take one byte. 255 to 65534 take 0xFF and a two-byte length, and from 65535 on
// 0xFF, 0xFFFF and a four-byte length follow each other. 70000 is 0x00011170, stored low byte
// first as 70 11 01 00. Prefixes with zero bytes give their size to std::string, which would
// otherwise stop at the first zero.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveString, ::testing::Values(
    StringCase{"Empty", 0, std::string("\x00", 1)},
    StringCase{"Len254", 254, "\xFE"},
    StringCase{"Len255", 255, std::string("\xFF\xFF\x00", 3)},
    StringCase{"Len65534", 65534, "\xFF\xFE\xFF"},
    StringCase{"Len65535", 65535, std::string("\xFF\xFF\xFF\xFF\xFF\x00\x00", 7)},
    StringCase{"Len70000", 70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)}));

struct CountCase {
    const char* label;
    DWORD_PTR count;
    std::string encoded;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.label; }

class ArchiveCount : public ArchiveRoundTrip, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ArchiveCount, EncodingAndRoundTrip) {
    const CountCase& c = GetParam();
    // A count has its own encoding, without the one-byte form that strings use.
    std::string bytes = Stored([&](CFwArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(bytes, c.encoded);
    Load(bytes, [&](CFwArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
}

// Counts up to 0xFFFE are a plain WORD. 0xFFFF is the escape value, so that count itself already
// needs the long form: 0xFFFF followed by the count as a DWORD, six bytes in all.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveCount, ::testing::Values(
    CountCase{"Zero", 0, std::string("\x00\x00", 2)},
    CountCase{"FFFE", 0xFFFE, "\xFE\xFF"},
    CountCase{"FFFF", 0xFFFF, std::string("\xFF\xFF\xFF\xFF\x00\x00", 6)},
    CountCase{"10000", 0x10000, std::string("\xFF\xFF\x00\x00\x01\x00", 6)}));

TEST_F(ArchiveRoundTrip, EveryPrimitiveAndTheTimeValue) {
    const CFwTime when(1767225600LL);  // 2026-01-01 00:00 UTC
    // The casts choose the overload and with it the stored width, so changing one changes the
    // layout and the offsets checked below.
    std::string bytes = Stored([&](CFwArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << 'q' << static_cast<WORD>(0x1234) << static_cast<short>(-2)
           << -100000 << 4000000000u << static_cast<LONG>(-7) << static_cast<DWORD>(0x11223344)
           << -1234567890123LL << 0xFEDCBA9876543210ULL << 1.5f << -2.25 << when << CFwTime();
    });
    EXPECT_EQ(bytes.size(), 1u + 1 + 2 + 2 + 4 + 4 + 4 + 4 + 8 + 8 + 4 + 8 + 8 + 8);
    EXPECT_EQ(bytes.substr(2, 2), "\x34\x12");                  // little-endian
    // Offset 18 is where the DWORD starts: 1 + 1 + 2 + 2 + 4 + 4 + 4 bytes come before it.
    EXPECT_EQ(bytes.substr(18, 4), "\x44\x33\x22\x11");
    Load(bytes, [&](CFwArchive& ar) {
        BYTE b; char ch; WORD w; short s; int i; UINT u; LONG l; DWORD d;
        // The last time value starts at 5, so reading the stored empty time has to overwrite it
        // with 0 for the final check to pass.
        LONGLONG ll; ULONGLONG ull; float f; double db; CFwTime t; CFwTime none(5);
        ar >> b >> ch >> w >> s >> i >> u >> l >> d >> ll >> ull >> f >> db >> t >> none;
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(ch, 'q');
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(i, -100000);
        EXPECT_EQ(u, 4000000000u);
        EXPECT_EQ(l, -7);
        EXPECT_EQ(d, 0x11223344u);
        EXPECT_EQ(ll, -1234567890123LL);
        EXPECT_EQ(ull, 0xFEDCBA9876543210ULL);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(db, -2.25);
        EXPECT_EQ(t, when);
        EXPECT_EQ(none.GetTime(), 0);
    });
}

class ArchiveRawBlocks : public ArchiveRoundTrip, public ::testing::WithParamInterface<int> {};

// Blocks of 524 bytes (a record the program stores raw) through buffers
// smaller and larger than a block.
TEST_P(ArchiveRawBlocks, RoundTrip) {
    const int bufferSize = GetParam();
    std::vector<std::vector<BYTE>> blocks(9, std::vector<BYTE>(524));
    for (size_t b = 0; b < blocks.size(); ++b) {
        for (size_t i = 0; i < 524; ++i) {
            // The pattern depends on both block and position, so a block read from the wrong
            // offset does not compare equal. Block 0 starts with 0 and block 1 with 31.
            blocks[b][i] = static_cast<BYTE>(b * 31 + i * 7);
        }
    }
    std::string bytes = Stored([&](CFwArchive& ar) {
        ar.WriteCount(blocks.size());
        for (auto& block : blocks) {
            ar.Write(block.data(), 524);
            // The mark makes each record 525 bytes long, so the blocks do not stay aligned with
            // the buffer, and it shows at once if a raw read ends in the wrong place.
            ar << static_cast<BYTE>(0x5A);
        }
    }, bufferSize);
    // Nine records fit the short count form, so the total is 2 + 4725 = 4727 bytes, more than the
    // largest buffer tested.
    EXPECT_EQ(bytes.size(), 2 + 9 * 525u);
    Load(bytes, [&](CFwArchive& ar) {
        ASSERT_EQ(ar.ReadCount(), 9u);
        for (auto& block : blocks) {
            std::vector<BYTE> back(524);
            ASSERT_EQ(ar.Read(back.data(), 524), 524u);
            EXPECT_EQ(back, block);
            BYTE mark = 0;
            ar >> mark;
            EXPECT_EQ(mark, 0x5A);
        }
        BYTE extra[4];
        // Read() returns the number of bytes it got and raises nothing at the end, unlike the >>
        // operators. Callers of raw reads have to check the count themselves.
        EXPECT_EQ(ar.Read(extra, 4), 0u);  // raw reads stop quietly at the end
    }, bufferSize);
}

// 128 is smaller than one block, 600 holds one record and the start of the next, and a stretch of
// 4096 bytes ends inside the eighth record.
INSTANTIATE_TEST_SUITE_P(BufferSizes, ArchiveRawBlocks, ::testing::Values(128, 600, 4096));

struct ShortCase {
    const char* label;
    std::string bytes;
    void (*read)(CFwArchive&);
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.label; }

class ArchiveShortData : public ArchiveRoundTrip, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ArchiveShortData, ReadingPastTheEndRaises) {
    ExpectEndOfFile(GetParam().bytes, GetParam().read);
}

// Each case cuts the data at another stage: inside a number, inside a length prefix or inside the
// text. The huge length claims 0x7F010101 characters with three present, and must end in the same
// exception. Its literal is split before abc because a and b are hex digits and would otherwise be
// read as part of the \x7F escape.
INSTANTIATE_TEST_SUITE_P(Cases, ArchiveShortData, ::testing::Values(
    ShortCase{"EmptyInt", "", [](CFwArchive& ar) { int v; ar >> v; }},
    ShortCase{"HalfDword", "\x01\x02", [](CFwArchive& ar) { DWORD v; ar >> v; }},
    ShortCase{"StringShorterThanLength", "\x0Ahello", [](CFwArchive& ar) { CString s; ar >> s; }},
    ShortCase{"LongFormWithoutBody", std::string("\xFF\x00\x01", 3), [](CFwArchive& ar) { CString s; ar >> s; }},
    ShortCase{"HugeLengthFewBytes", "\xFF\xFF\xFF\x01\x01\x01\x7F" "abc", [](CFwArchive& ar) { CString s; ar >> s; }},
    ShortCase{"CountWithoutDword", "\xFF\xFF\x01", [](CFwArchive& ar) { ar.ReadCount(); }},
    ShortCase{"TimeCut", "\x01\x02\x03\x04", [](CFwArchive& ar) { CFwTime t; ar >> t; }}));

TEST_F(ArchiveRoundTrip, WrongDirectionRaises) {
    CFwMemFile file;
    CFwArchive storing(&file, CFwArchive::store);
    try {
        int v;
        storing >> v;
        ADD_FAILURE();
    } catch (CFwArchiveException* e) {
        EXPECT_EQ(e->m_cause, CFwArchiveException::writeOnly);
        e->Delete();
    }
    // Abort() ends the storing archive, which is still in scope, before a second archive is opened
    // on the same file.
    storing.Abort();
    CFwArchive loading(&file, CFwArchive::load);
    try {
        loading << 1;
        ADD_FAILURE();
    } catch (CFwArchiveException* e) {
        EXPECT_EQ(e->m_cause, CFwArchiveException::readOnly);
        e->Delete();
    }
}

TEST(ArchiveFile, RoundTripThroughAFileOnDisk) {
    pctest::TempDir dir;
    const CString path((dir / "resume.dat").string().c_str());
    {
        CFwFile file(path, CFwFile::modeCreate | CFwFile::modeReadWrite | CFwFile::shareDenyWrite);
        // Declared after the file, the archive is destroyed first and can still write its buffer
        // to the open file. The other order would leave it with a file that is already gone.
        CFwArchive ar(&file, CFwArchive::store);
        ar << CString("header") << 42;
        // No Close(): the destructor still writes what is buffered.
    }
    CFwFile file(path, CFwFile::modeRead);
    // The string takes 7 bytes, one for the length and six characters, and the int takes 4.
    EXPECT_EQ(file.GetLength(), 7u + 4u);
    CFwArchive ar(&file, CFwArchive::load);
    CString header;
    int value = 0;
    ar >> header >> value;
    EXPECT_STREQ(header, "header");
    EXPECT_EQ(value, 42);
    ar.Close();
    // Everything stored has been read, so after Close() the file stands at byte 11, its end.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

// ---------------------------------------------------------------------------
// Memory files

TEST(MemFile, ReadOnlyRefusesWrites) {
    const BYTE data[] = {1, 2, 3, 4};
    // The const buffer selects the read-only constructor. A non-const one, as in the test further
    // down, gives a writable file.
    CFwMemFile file(data, sizeof data);
    EXPECT_TRUE(file.IsReadOnly());
    BYTE back[8] = {};
    EXPECT_EQ(file.Read(back, sizeof back), 4u);
    EXPECT_EQ(back[3], 4);
    // The unary plus turns each lambda into a function pointer. Without it the two lambdas have
    // different types and the loop's list could not be deduced.
    for (auto write : {+[](CFwMemFile& f) { f.SeekToBegin(); f.Write("x", 1); },
                       +[](CFwMemFile& f) { f.SetLength(1); }}) {
        try {
            write(file);
            ADD_FAILURE() << "a read-only memory file took a write";
        } catch (CFwFileException* e) {
            EXPECT_EQ(e->m_cause, CFwFileException::accessDenied);
            e->Delete();
        }
    }
    // The refused calls must leave both the caller's bytes and the length as they were.
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST(MemFile, GrowsAndSeeks) {
    CFwMemFile file(16);
    file.Write("abc", 3);
    // Seeking past the end is allowed. The length becomes 11 only with the write at position 10.
    file.Seek(10, CFwFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetData()[5], 0) << "the gap after a seek reads as zeros";
    file.Seek(-1, CFwFile::end);
    char ch = 0;
    EXPECT_EQ(file.Read(&ch, 1), 1u);
    EXPECT_EQ(ch, 'z');
    try {
        // The read left the position at 11, so 20 back would be -9, before the start of the file.
        file.Seek(-20, CFwFile::current);
        ADD_FAILURE();
    } catch (CFwFileException* e) {
        EXPECT_EQ(e->m_cause, CFwFileException::badSeek);
        e->Delete();
    }
}

TEST(MemFile, AttachedBufferWithoutGrowthIsFull) {
    BYTE buffer[4] = {};
    CFwMemFile file(buffer, sizeof buffer);
    // Exactly filling the attached buffer is allowed. It writes straight into the caller's memory,
    // and only the fifth byte fails.
    file.Write("abcd", 4);
    EXPECT_EQ(buffer[3], 'd');
    try {
        file.Write("e", 1);
        ADD_FAILURE();
    } catch (CFwFileException* e) {
        EXPECT_EQ(e->m_cause, CFwFileException::diskFull);
        e->Delete();
    }
    CFwMemFile growing(buffer, sizeof buffer, 8);
    // The four attached bytes count as content, so the end is at 4 and the next two bytes follow
    // abcd.
    growing.SeekToEnd();
    growing.Write("ef", 2);
    EXPECT_EQ(growing.GetLength(), 6u);
    // The data is read through GetData() because six bytes cannot fit in the four-byte buffer the
    // file began with.
    EXPECT_EQ(std::memcmp(growing.GetData(), "abcdef", 6), 0);
}

}  // namespace
