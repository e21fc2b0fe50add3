/*
 * Writes the input files for the document tests and reads them back as raw bytes. WriteDocument
 * fills a container from a CardSpec and saves it, and DamagedFileBytes takes such a saved file and
 * derives broken contents that a test writes out again with WriteBytes. The fixed texts, counts
 * and dates set here are what the property tests expect, so changing one means changing those
 * tests too.
 */
#pragma once
// Card and address-book files as the engines write them, for the document
// tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "viewsupport/core/DocContainer.h"

namespace doctest_files {

namespace vda = qn::vda;

inline std::u16string U16(const std::filesystem::path& p) { return p.u16string(); }

// Tests compare the data stream with these bytes after a property has been rewritten, to show that
// the stream came through unchanged.
inline const std::vector<std::uint8_t> kPayload = {0x50, 0x43, 0x58, 0x01, 0x00, 0xFE, 0x7F, 0x33};

// A default CardSpec gives an unprotected card with both dates. An empty password means that
// SetPassword isn't called at all.
struct CardSpec {
    std::u16string documentClass = u"PostCardV3.0Ura";
    std::u16string title = u"寒中見舞い　髙橋様";
    std::u16string password;
    bool withDates = true;
};

inline std::filesystem::path WriteDocument(const std::filesystem::path& path, const CardSpec& spec = {})
{
    vda::ContainerWriter writer(spec.documentClass);
    writer.SetText(vda::PropTag::Title, spec.title);
    writer.SetText(vda::PropTag::Author, u"斎藤 一郎");
    writer.SetText(vda::PropTag::Keywords, u"年賀;2027;親戚");
    writer.SetText(vda::PropTag::LastEditor, u"斉藤 花子");
    writer.SetText(vda::PropTag::PaperSize, u"はがき 100 x 148 mm");
    writer.SetInt32(vda::PropTag::RevisionCount, 12);
    writer.SetInt32(vda::PropTag::PageCount, 2);
    // Three hours of editing, kept as hundredths of a second times 100000.
    writer.SetInt64(vda::PropTag::EditTime, 1080000LL * 100000LL);
    // Without dates the two tags are left out, not written as zeros, which is what the test for
    // missing dates relies on.
    if (spec.withDates) {
        writer.SetDate(vda::PropTag::Created, vda::DocDate{2026, 11, 3, 9, 15, 0, 0});
        writer.SetDate(vda::PropTag::Modified, vda::DocDate{2026, 12, 24, 23, 59, 58, 0});
    }
    writer.AddStream(vda::kDataStream, kPayload);
    writer.AddStream(vda::kThumbStream, std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'});
    if (!spec.password.empty())
        writer.SetPassword(spec.password, 1000);
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a path.
    EXPECT_EQ(writer.Save(path), vda::ContainerError::Ok);
    return path;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    // Binary mode keeps line-end bytes unchanged, and the explicit size carries embedded zero
    // bytes through. The temporary stream closes at the end of the statement, so the file is
    // complete on return.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    // Stream buffer iterators don't skip whitespace as formatted reading would. A file that can't
    // be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void SetReadOnly(const std::filesystem::path& path, bool on)
{
    using std::filesystem::perms;
    std::filesystem::permissions(path, perms::owner_write | perms::group_write | perms::others_write,
                                 on ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add);
}

// The damaged forms of a card file a reader meets: cut short, zeroed header,
// a stranger's file.
inline std::vector<std::string> DamagedFileBytes(const std::filesystem::path& good)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(good);
    std::string whole(bytes.begin(), bytes.end());
    std::string zeroed = whole;
    // The length stays the same, so this form differs from the good file in its first 16 bytes
    // alone.
    for (std::size_t i = 0; i < 16 && i < zeroed.size(); ++i)
        zeroed[i] = '\0';
    return {whole.substr(0, whole.size() / 2), zeroed, std::string("PK\x03\x04 not a card"), std::string()};
}

}  // namespace doctest_files
