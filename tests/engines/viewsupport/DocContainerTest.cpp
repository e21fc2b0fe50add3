// The document container: what a writer puts in comes back out, damaged or
// cut files are refused with the right error, the password guards the
// streams, and a save that dies before its rename leaves the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "viewsupport/core/DocContainer.h"

using namespace qn::vda;
namespace fs = std::filesystem;

namespace {

// Cheap key derivation for tests; the stored count is what the reader uses.
constexpr std::uint32_t kTestIterations = 1000;

// A xorshift generator: the same size and seed give the same bytes, so a test can rebuild the
// expected data instead of keeping it. The added 1 keeps seed 0 from starting at state 0, from
// which every byte would be 0. With seed 0 the state goes from 1 to 0x42021, so the first byte is
// 0x21.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    return bytes;
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the bytes are
// still returned, and the caller's open then fails too.
std::vector<std::uint8_t> Serialized(const ContainerWriter& w)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(w.Serialize(bytes), ContainerError::Ok);
    return bytes;
}

std::vector<std::uint8_t> ReadAll(const fs::path& p)
{
    const std::string s = pctest::ReadFileBytes(p);
    return {s.begin(), s.end()};
}

void WriteAll(const fs::path& p, std::span<const std::uint8_t> bytes)
{
    pctest::WriteFileBytes(p, std::string(bytes.begin(), bytes.end()));
}

// A small address-book-like document: a few properties and two streams.
ContainerWriter SmallDocument()
{
    // Several tests lean on this content: Data holds five bytes, and DocInfo is added last, so the
    // last byte of the file belongs to it. The class name also supplies version 4.0.
    ContainerWriter w(u"AddressV4.0");
    w.SetText(PropTag::Title, u"年賀状 2027");
    w.SetText(PropTag::Author, u"山田 太郎");
    w.SetInt32(PropTag::RevisionCount, 7);
    w.SetDate(PropTag::Created, DocDate{2026, 12, 14, 9, 30, 5, 0});
    const std::uint8_t data[] = {1, 2, 3, 4, 5};
    const std::uint8_t info[] = {0xFF, 0};
    EXPECT_EQ(w.AddStream(kDataStream, data), ContainerError::Ok);
    EXPECT_EQ(w.AddStream(kDocInfoStream, info), ContainerError::Ok);
    return w;
}

// The rows cover all four value types, text, 32-bit and 64-bit integers and dates, with edge
// values among them: an empty text, -1, and a date ending in 999.
TEST(DocContainer, EveryPropertyTagRoundTrips)
{
    const struct {
        std::uint32_t tag;
        PropValue value;
    } cases[] = {
        {PropTag::Title, std::u16string(u"タイトル")},
        {PropTag::Author, std::u16string(u"作成者")},
        {PropTag::Keywords, std::u16string(u"年賀;喪中")},
        {PropTag::LastEditor, std::u16string(u"editor")},
        {PropTag::RevisionCount, std::int32_t{42}},
        // Three hours of editing, in the unit the callers divide by 100000.
        {PropTag::EditTime, std::int64_t{3LL * 3600 * 100 * 100000}},
        {PropTag::Printed, DocDate{2025, 1, 1, 0, 0, 0, 0}},
        {PropTag::Created, DocDate{1999, 12, 31, 23, 59, 59, 999}},
        {PropTag::Modified, DocDate{2027, 2, 28, 12, 0, 1, 2}},
        {PropTag::PageCount, std::int32_t{2}},
        {PropTag::Company, std::u16string()},
        {PropTag::CurrentEditor, std::u16string(u"鈴木")},
        {PropTag::PaperSize, std::u16string(u"はがき")},
        {PropTag::DocFlags, std::int32_t{-1}},
    };
    ContainerWriter w(u"PostCardV3.0Omote");
    for (const auto& c : cases)
        w.SetProperty(c.tag, c.value);
    ContainerReader r;
    ASSERT_EQ(r.OpenMemory(Serialized(w)), ContainerError::Ok);
    // Equal counts show that the writer adds no properties of its own and drops none, not even the
    // empty Company text.
    EXPECT_EQ(r.Properties().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const PropValue* v = r.FindProperty(c.tag);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(*v, c.value);
    }
    // The stored value is 3 * 3600 * 100 * 100000 = 108000000000, too large for 32 bits. Divided
    // by 100000 it is 1080000.
    EXPECT_EQ(*r.GetInt64(PropTag::EditTime) / 100000, 1080000);
    EXPECT_EQ(r.GetInt64(PropTag::PageCount), 2);  // an Int32 widens
    EXPECT_FALSE(r.GetText(PropTag::PageCount));   // but is no text
    EXPECT_FALSE(r.FindProperty(0x31000099));
}

TEST(DocContainer, ClassVersionFlagsAndStreamsRoundTripThroughAFile)
{
    pctest::TempDir dir;
    ContainerWriter w = SmallDocument();
    w.SetReadOnlyRecommended(true);
    // The size is odd, so no even piece size divides it and writing in pieces has to handle a
    // short last one.
    const std::vector<std::uint8_t> big = Pattern(3 * 1024 * 1024 + 17, 1);
    ASSERT_EQ(w.AddStream(u"Thumb", big), ContainerError::Ok);
    ASSERT_EQ(w.AddStream(u"Empty", std::span<const std::uint8_t>()), ContainerError::Ok);
    ASSERT_EQ(w.Save(dir / "book.qnr"), ContainerError::Ok);
    // The file is written in pieces; they are the serialized bytes in order.
    EXPECT_EQ(ReadAll(dir / "book.qnr"), Serialized(w));

    ContainerReader r;
    ASSERT_EQ(r.OpenFile(dir / "book.qnr"), ContainerError::Ok);
    EXPECT_EQ(r.DocumentClass(), u"AddressV4.0");
    EXPECT_EQ(r.ClassMajor(), 4);
    EXPECT_EQ(r.ClassMinor(), 0);
    EXPECT_TRUE(r.IsReadOnlyRecommended());
    EXPECT_FALSE(r.IsPasswordProtected());
    EXPECT_EQ(r.GetText(PropTag::Title), u"年賀状 2027");
    // Names come back in the order they were added. The single space in front is the version
    // marker stream, which the writer puts in by itself.
    EXPECT_EQ(r.StreamNames(), (std::vector<std::u16string>{u" ", u"Data", u"DocInfo", u"Thumb", u"Empty"}));

    std::vector<std::uint8_t> out;
    ASSERT_EQ(r.ReadStream(kDataStream, out), ContainerError::Ok);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(r.ReadStream(u"Thumb", out), ContainerError::Ok);
    EXPECT_EQ(out, big);
    // Filling the buffer first shows that reading an empty stream clears old contents instead of
    // leaving them.
    out.assign(3, 9);
    ASSERT_EQ(r.ReadStream(u"Empty", out), ContainerError::Ok);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(r.ReadStream(u"Missing", out), ContainerError::NoSuchStream);
    EXPECT_EQ(r.ReadStream(u"data", out), ContainerError::NoSuchStream);  // names are exact
    int version = 0;
    EXPECT_EQ(r.ReadVersionMarker(version), ContainerError::Ok);
    EXPECT_EQ(version, 3);
    EXPECT_EQ(r.VerifyStreams(), ContainerError::Ok);
}

// A directory longer than the reader's first read of a file is read on its own.
TEST(DocContainer, ManyStreamsRoundTripThroughAFile)
{
    pctest::TempDir dir;
    ContainerWriter w(u"PostCardV3.0Ura");
    std::vector<std::u16string> names = {u" "};
    // Stream i is named by a letter for its tens and a digit for its units, from PartA0 to PartJ9,
    // and holds i bytes made with seed i. PartA0 is therefore empty.
    for (int i = 0; i < 100; ++i) {
        names.push_back(u"Part" + std::u16string(1, char16_t(u'A' + i / 10)) + char16_t(u'0' + i % 10));
        ASSERT_EQ(w.AddStream(names.back(), Pattern(static_cast<std::size_t>(i), i)), ContainerError::Ok);
    }
    ASSERT_EQ(w.Save(dir / "many.pcu"), ContainerError::Ok);
    ContainerReader r;
    ASSERT_EQ(r.OpenFile(dir / "many.pcu"), ContainerError::Ok);
    EXPECT_EQ(r.StreamNames(), names);
    std::vector<std::uint8_t> out;
    // names[0] is the marker, so stream i sits at names[i + 1]. Entry 100 is the stream made with
    // i = 99.
    ASSERT_EQ(r.ReadStream(names[100], out), ContainerError::Ok);
    EXPECT_EQ(out, Pattern(99, 99));
    EXPECT_EQ(r.VerifyStreams(), ContainerError::Ok);
}

// The version is read from the digits around the dot after a V: V12.34 gives 12 and 34. Text has
// no version and AV.3 has no digits before the dot, so both give 0.0.
TEST(DocContainer, ClassVersionComesFromTheClassUnlessSet)
{
    const struct {
        std::u16string cls;
        std::uint16_t major, minor;
    } cases[] = {
        {u"PostCardV3.0Omote", 3, 0}, {u"AddressV4.0", 4, 0}, {u"ZuriV8.0Template", 8, 0},
        {u"UnifiedAddressbookV1.0", 1, 0}, {u"Text", 0, 0}, {u"V12.34", 12, 34}, {u"AV.3", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls.begin(), c.cls.end()));
        ContainerReader r;
        ASSERT_EQ(r.OpenMemory(Serialized(ContainerWriter(c.cls))), ContainerError::Ok);
        EXPECT_EQ(r.DocumentClass(), c.cls);
        EXPECT_EQ(r.ClassMajor(), c.major);
        EXPECT_EQ(r.ClassMinor(), c.minor);
    }
    ContainerWriter w(u"AddressV4.0");
    // An explicit version wins over the one in the name; the class stays AddressV4.0 while the
    // minor version becomes 1.
    w.SetClassVersion(4, 1);
    ContainerReader r;
    ASSERT_EQ(r.OpenMemory(Serialized(w)), ContainerError::Ok);
    EXPECT_EQ(r.ClassMinor(), 1);
}

TEST(DocContainer, WriterRefusesUnusableNames)
{
    const std::uint8_t one[] = {1};
    ContainerWriter w(u"AddressV4.0");
    // The single space is refused because the marker stream uses that name. The length 3 keeps the
    // embedded zero in the view, and the last name has 33 characters, one over the limit that the
    // next check reaches.
    for (std::u16string_view bad : {std::u16string_view(u" "), std::u16string_view(u""),
                                    std::u16string_view(u"a\0b", 3),
                                    std::u16string_view(u"123456789012345678901234567890123")}) {
        EXPECT_EQ(w.AddStream(bad, one), ContainerError::InvalidArgument);
    }
    EXPECT_EQ(w.AddStream(u"12345678901234567890123456789012", one), ContainerError::Ok);
    std::vector<std::uint8_t> bytes;
    // A bad class name is reported by Serialize, since the constructor returns no error. Lengths
    // from 1 to 64 are the accepted range, tested here at 0, 64 and 65.
    EXPECT_EQ(ContainerWriter(u"").Serialize(bytes), ContainerError::InvalidArgument);
    EXPECT_EQ(ContainerWriter(std::u16string(65, u'A')).Serialize(bytes), ContainerError::InvalidArgument);
    EXPECT_EQ(ContainerWriter(std::u16string(64, u'A')).Serialize(bytes), ContainerError::Ok);
}

TEST(DocContainer, LaterStreamAndPropertyReplaceEarlier)
{
    ContainerWriter w = SmallDocument();
    const std::uint8_t again[] = {9};
    ASSERT_EQ(w.AddStream(kDataStream, again), ContainerError::Ok);
    w.SetText(PropTag::Title, u"new");
    w.RemoveProperty(PropTag::Author);
    ContainerReader r;
    ASSERT_EQ(r.OpenMemory(Serialized(w)), ContainerError::Ok);
    std::vector<std::uint8_t> out;
    ASSERT_EQ(r.ReadStream(kDataStream, out), ContainerError::Ok);
    EXPECT_EQ(out, std::vector<std::uint8_t>{9});
    // Still three streams: the marker, Data and DocInfo. Adding Data again replaced the earlier
    // entry instead of adding a second one.
    EXPECT_EQ(r.StreamNames().size(), 3u);
    EXPECT_EQ(r.GetText(PropTag::Title), u"new");
    EXPECT_FALSE(r.GetText(PropTag::Author));
}

// Each shorter length is tried both from memory and from a file, and the two ways of opening must
// agree.
TEST(DocContainer, EveryCutOfASmallFileIsRefused)
{
    pctest::TempDir dir;
    const std::vector<std::uint8_t> whole = Serialized(SmallDocument());
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::span<const std::uint8_t> part(whole.data(), cut);
        // The first six bytes identify the format. A cut at 5 is not recognisable as a container,
        // while a cut at 6 is one with the rest missing.
        const ContainerError expected = cut < 6 ? ContainerError::NotContainer : ContainerError::Corrupt;
        ContainerReader r;
        ASSERT_EQ(r.OpenMemory(part), expected);
        // A refused open must leave the reader closed, and the same reader must then be usable for
        // the next attempt.
        EXPECT_FALSE(r.IsOpen());
        WriteAll(dir / "cut.qnr", part);
        ASSERT_EQ(r.OpenFile(dir / "cut.qnr"), expected);
    }
}

// Every byte of the file is covered by a checksum: a flipped bit anywhere is
// found at open or when the streams are checked.
TEST(DocContainer, EveryFlippedByteIsDetected)
{
    ContainerWriter w = SmallDocument();
    // The password puts its salt and hash into the file, so those bytes are flipped as well. Three
    // iterations keep the setup cheap.
    w.SetPassword(u"pw", 3);
    const std::vector<std::uint8_t> whole = Serialized(w);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // The lowest and the highest bit of each byte are flipped in turn, each time on a new copy
        // so that only one bit is wrong.
        for (std::uint8_t mask : {0x01, 0x80}) {
            std::vector<std::uint8_t> bad = whole;
            bad[i] ^= mask;
            ContainerReader r;
            const ContainerError open = r.OpenMemory(bad);
            if (open == ContainerError::Ok)
                EXPECT_EQ(r.VerifyStreams(), ContainerError::Corrupt) << "byte " << i;
            else
                EXPECT_NE(open, ContainerError::Ok) << "byte " << i;
        }
    }
}

TEST(DocContainer, StreamChecksumFailsTheReadOfThatStreamOnly)
{
    pctest::TempDir dir;
    std::vector<std::uint8_t> bytes = Serialized(SmallDocument());
    bytes.back() ^= 0x10;  // the last byte belongs to the last stream, "DocInfo"
    WriteAll(dir / "bad.qnr", bytes);
    ContainerReader r;
    // Damage inside stream data does not stop the open. It is found when that stream is read or
    // when all streams are verified.
    ASSERT_EQ(r.OpenFile(dir / "bad.qnr"), ContainerError::Ok);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(r.ReadStream(kDocInfoStream, out), ContainerError::Corrupt);
    // A failed read leaves the buffer empty, so damaged bytes never reach the caller.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(r.ReadStream(kDataStream, out), ContainerError::Ok);
    EXPECT_EQ(r.VerifyStreams(), ContainerError::Corrupt);
}

TEST(DocContainer, OpenReportsWhatKindOfFileItIs)
{
    pctest::TempDir dir;
    std::vector<std::uint8_t> good = Serialized(SmallDocument());
    std::vector<std::uint8_t> appended = good;
    // One extra byte is enough for a refusal: the file must end where its contents do.
    appended.push_back(0);
    std::vector<std::uint8_t> newer = good;
    newer[6] = 2;  // container version 2: its header is not ours to check
    // Version 0 counts as damage, while version 2 is reported as unsupported, so a caller can tell
    // a broken file from a newer one.
    std::vector<std::uint8_t> versionZero = good;
    versionZero[6] = 0;
    const std::string csv = "name,address\r\n山田,東京\r\n";

    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
        ContainerError expected;
    } cases[] = {
        {"good", good, ContainerError::Ok},
        {"empty", {}, ContainerError::NotContainer},
        {"csv", {csv.begin(), csv.end()}, ContainerError::NotContainer},
        {"appended", appended, ContainerError::Corrupt},
        {"newer", newer, ContainerError::UnsupportedVersion},
        {"version 0", versionZero, ContainerError::Corrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ContainerReader r;
        EXPECT_EQ(r.OpenMemory(c.bytes), c.expected);
        WriteAll(dir / "f.bin", c.bytes);
        EXPECT_EQ(r.OpenFile(dir / "f.bin"), c.expected);
    }
    ContainerReader r;
    EXPECT_EQ(r.OpenFile(dir / "missing.qnr"), ContainerError::NotFound);
    // A folder exists but cannot be a container, so it is told apart from a missing path.
    EXPECT_EQ(r.OpenFile(dir.path()), ContainerError::NotContainer);
}

TEST(DocContainer, PasswordGuardsTheStreamsButNotTheSummary)
{
    ContainerWriter w = SmallDocument();
    w.SetPassword(u"ひみつ", kTestIterations);
    const std::vector<std::uint8_t> bytes = Serialized(w);

    ContainerReader r;
    ASSERT_EQ(r.OpenMemory(bytes), ContainerError::Ok);
    EXPECT_TRUE(r.IsPasswordProtected());
    EXPECT_EQ(r.KdfIterations(), kTestIterations);
    // Opening succeeds while the file is locked. Class and properties can be read in this state,
    // but document streams cannot.
    EXPECT_FALSE(r.IsUnlocked());
    EXPECT_EQ(r.DocumentClass(), u"AddressV4.0");
    EXPECT_EQ(r.GetText(PropTag::Author), u"山田 太郎");
    std::vector<std::uint8_t> out;
    EXPECT_EQ(r.ReadStream(kDataStream, out), ContainerError::PasswordRequired);
    int version = 0;
    EXPECT_EQ(r.ReadVersionMarker(version), ContainerError::Ok);  // the marker needs none
    EXPECT_EQ(version, 3);

    // Near misses: nothing typed, a prefix, a trailing space, and the same sounds in katakana.
    // None is trimmed or folded into a match.
    const struct {
        std::u16string typed;
        ContainerError expected;
    } attempts[] = {
        {u"", ContainerError::WrongPassword},
        {u"ひみ", ContainerError::WrongPassword},
        {u"ひみつ ", ContainerError::WrongPassword},
        {u"ヒミツ", ContainerError::WrongPassword},
    };
    for (const auto& a : attempts) {
        EXPECT_EQ(r.CheckPassword(a.typed), a.expected);
        // A wrong attempt must not unlock anything, so the read is tried again after each one.
        EXPECT_EQ(r.ReadStream(kDataStream, out), ContainerError::PasswordRequired);
    }
    EXPECT_EQ(r.CheckPassword(u"ひみつ"), ContainerError::Ok);
    EXPECT_TRUE(r.IsUnlocked());
    EXPECT_EQ(r.ReadStream(kDataStream, out), ContainerError::Ok);
    EXPECT_EQ(out.size(), 5u);
}

// The two writers differ in nothing but their salt, so unequal files show that a new salt is drawn
// each time. Equal files would reveal that two documents share a password.
TEST(DocContainer, PasswordIsStoredOnlyAsASaltedHash)
{
    const std::u16string password = u"Secret-Pass";
    ContainerWriter a(u"AddressV4.0"), b(u"AddressV4.0");
    a.SetPassword(password, kTestIterations);
    b.SetPassword(password, kTestIterations);
    const std::vector<std::uint8_t> fileA = Serialized(a), fileB = Serialized(b);
    // Same password, fresh salt: the stored checks differ.
    EXPECT_NE(fileA, fileB);
    // The password appears in neither UTF-16 nor 8-bit form.
    const std::string narrow(password.begin(), password.end());
    // Builds the UTF-16 little-endian form by putting a zero after each character, which is right
    // because the password is plain ASCII.
    std::string wide;
    for (char16_t c : password) {
        wide += static_cast<char>(c);
        wide += '\0';
    }
    const std::string text(fileA.begin(), fileA.end());
    EXPECT_EQ(text.find(narrow), std::string::npos);
    EXPECT_EQ(text.find(wide), std::string::npos);
}

TEST(DocContainer, UnprotectedFileAcceptsAnyPasswordAndClearingRemovesOne)
{
    ContainerWriter w = SmallDocument();
    w.SetPassword(u"x", kTestIterations);
    // Setting an empty password removes the protection set just before, and the file is then
    // unlocked from the start.
    w.SetPassword(u"");
    ContainerReader r;
    ASSERT_EQ(r.OpenMemory(Serialized(w)), ContainerError::Ok);
    EXPECT_FALSE(r.IsPasswordProtected());
    EXPECT_TRUE(r.IsUnlocked());
    EXPECT_EQ(r.CheckPassword(u"anything"), ContainerError::Ok);
}

// The first reader is never given the password, so CopyPasswordFrom has to carry over the stored
// check itself. The old password must then open the new file.
TEST(DocContainer, ResavingKeepsTheProtectionWithoutThePassword)
{
    ContainerWriter w = SmallDocument();
    w.SetPassword(u"old", kTestIterations);
    ContainerReader first;
    ASSERT_EQ(first.OpenMemory(Serialized(w)), ContainerError::Ok);

    ContainerWriter again(u"AddressV4.0");
    again.CopyPasswordFrom(first);
    ContainerReader second;
    ASSERT_EQ(second.OpenMemory(Serialized(again)), ContainerError::Ok);
    EXPECT_EQ(second.CheckPassword(u"new"), ContainerError::WrongPassword);
    EXPECT_EQ(second.CheckPassword(u"old"), ContainerError::Ok);

    ContainerReader plain;
    ASSERT_EQ(plain.OpenMemory(Serialized(ContainerWriter(u"Text"))), ContainerError::Ok);
    // Copying from an unprotected reader clears the protection the writer already had, so the
    // result follows the source in both directions.
    again.CopyPasswordFrom(plain);
    ASSERT_EQ(second.OpenMemory(Serialized(again)), ContainerError::Ok);
    EXPECT_FALSE(second.IsPasswordProtected());
}

// Directory iteration has no fixed order, so the names are sorted before they are compared.
std::vector<fs::path> FilesIn(const fs::path& dir)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// A save that dies at any point before the rename leaves the old document as
// it was; the next save succeeds over it.
TEST(AtomicSave, CrashBeforeRenameKeepsTheOldFile)
{
    for (SaveStage stage : {SaveStage::TempCreated, SaveStage::DataWritten, SaveStage::Flushed}) {
        SCOPED_TRACE(static_cast<int>(stage));
        // Each stage gets its own folder, so the file count below sees only this round's
        // leftovers.
        pctest::TempDir dir;
        const fs::path target = dir / "book.qnr";
        ASSERT_EQ(SmallDocument().Save(target), ContainerError::Ok);
        const std::vector<std::uint8_t> before = ReadAll(target);

        ContainerWriter next(u"AddressV4.0");
        next.SetText(PropTag::Title, u"next");
        std::vector<SaveStage> seen;
        // Returning true from the callback ends the save at that stage, which stands in for a
        // crash; returning false lets it go on.
        const ContainerError result = next.Save(target, [&](SaveStage s) {
            seen.push_back(s);
            return s == stage;
        });
        EXPECT_EQ(result, ContainerError::IoError);
        // The stage that stopped the save must be the last one reported, so nothing further ran
        // after it.
        EXPECT_EQ(seen.back(), stage);
        EXPECT_EQ(ReadAll(target), before);
        ContainerReader r;
        ASSERT_EQ(r.OpenFile(target), ContainerError::Ok);
        EXPECT_EQ(r.GetText(PropTag::Title), u"年賀状 2027");
        // The dead save's temporary file is still there, as after a crash.
        EXPECT_EQ(FilesIn(dir.path()).size(), 2u);

        // The leftover temporary file must not block the next save to the same target.
        ASSERT_EQ(next.Save(target), ContainerError::Ok);
        ASSERT_EQ(r.OpenFile(target), ContainerError::Ok);
        EXPECT_EQ(r.GetText(PropTag::Title), u"next");
    }
}

TEST(AtomicSave, ReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    pctest::TempDir dir;
    // The u8 literal gives the path as UTF-8, so the Japanese name does not depend on the system's
    // narrow encoding.
    const fs::path target = dir.path() / fs::path(u8"住所録.qnr");
    // The old contents are no container: WriteFileAtomically replaces the file without looking at
    // what it held.
    pctest::WriteFileBytes(target, "old contents");
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    std::vector<SaveStage> seen;
    ASSERT_EQ(WriteFileAtomically(target, bytes, [&](SaveStage s) {
                  seen.push_back(s);
                  return false;
              }),
              ContainerError::Ok);
    EXPECT_EQ(pctest::ReadFileBytes(target), "new");
    // The order matters: the data must be written and flushed before the rename, or the new name
    // could point to incomplete contents.
    EXPECT_EQ(seen, (std::vector<SaveStage>{SaveStage::TempCreated, SaveStage::DataWritten, SaveStage::Flushed}));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{target.filename()});
}

// Another program reading the file while it is saved (under Windows its
// open file cannot be replaced) only delays the save.
TEST(AtomicSave, AReaderHoldingTheFileForAMomentDoesNotFailTheSave)
{
    pctest::TempDir dir;
    const fs::path target = dir.path() / fs::path(u8"PaperDic.txt");
    pctest::WriteFileBytes(target, "22 = 1500");
    auto reader = std::make_unique<std::ifstream>(target, std::ios::binary);
    // This check has to come before the thread starts. Leaving the test with an unjoined thread
    // would end the whole program.
    ASSERT_TRUE(reader->is_open());
    std::thread letGo([&] {
        // The file stays open for 150 ms while the save is already running. Where an open file
        // blocks the replacement, the save succeeds only by trying again after that.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        reader.reset();
    });
    const std::string text = "22 = 4550";
    const ContainerError result =
        WriteFileAtomically(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // The thread uses reader by reference, so it is joined before the checks and before the locals
    // go away.
    letGo.join();
    EXPECT_EQ(result, ContainerError::Ok);
    EXPECT_EQ(pctest::ReadFileBytes(target), text);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{target.filename()});
}

TEST(AtomicSave, ReportsAMissingFolderAndAFolderInTheWay)
{
    pctest::TempDir dir;
    const std::uint8_t bytes[] = {1};
    EXPECT_EQ(WriteFileAtomically(dir / "no-such-folder" / "a.qnr", bytes), ContainerError::NotFound);
    fs::create_directory(dir / "taken");
    // The target itself is a folder, which is an I/O error and not a missing path. The folder must
    // survive the attempt.
    EXPECT_EQ(WriteFileAtomically(dir / "taken", bytes), ContainerError::IoError);
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    // Nothing left behind by either.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"taken"});
}

// The letter may be in either case, but the digits must be 02 or 03. V0 is too short, and every
// refused marker gives -1.
TEST(VersionMarker, AcceptsOnlyV02AndV03)
{
    const struct {
        std::u16string marker;
        int version;
    } cases[] = {
        {u"V03", 3}, {u"V02", 2}, {u"v03", 3}, {u"v02", 2}, {u"V04", -1}, {u"V13", -1},
        {u"X03", -1}, {u"V0", -1}, {u"", -1},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        for (char16_t ch : c.marker) {
            // The marker is stored as UTF-16 with the low byte first, so V03 becomes 56 00 30 00
            // 33 00.
            bytes.push_back(static_cast<std::uint8_t>(ch));
            bytes.push_back(static_cast<std::uint8_t>(ch >> 8));
        }
        EXPECT_EQ(ParseVersionMarker(bytes), c.version) << std::string(c.marker.begin(), c.marker.end());
    }
}

// NotContainer and Corrupt share the status 0x800F0006, so callers that see only the status cannot
// tell the two apart.
TEST(ContainerErrors, MapToTheLibraryStatusesTheCallersKnow)
{
    const struct {
        ContainerError error;
        std::uint32_t status;
    } cases[] = {
        {ContainerError::Ok, 0},
        {ContainerError::NotFound, 0x80030002},
        {ContainerError::NotContainer, 0x800F0006},
        {ContainerError::Corrupt, 0x800F0006},
        {ContainerError::UnsupportedVersion, 0x800F000E},
        {ContainerError::WrongPassword, 0x800F0034},
        {ContainerError::PasswordRequired, 0x800F0035},
        {ContainerError::DiskFull, 0x800F0016},
        {ContainerError::InvalidArgument, 0x80030057},
        {ContainerError::IoError, 0x800F0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ContainerErrorName(c.error));
        // The status is compared as an unsigned 32-bit number, so failure codes with the top bit
        // set match the literals in the table.
        EXPECT_EQ(static_cast<std::uint32_t>(ToVdaStatus(c.error)), c.status);
    }
}

}  // namespace
