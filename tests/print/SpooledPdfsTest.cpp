// The test printer's kit: which job a PDF in the shared folder belongs to,
// and the copy kept of it for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "SpooledPdfs.h"

namespace {

// A PDF's information as the printer writes it: the title the driver handed
// over in code page 932, its bytes past ASCII as octal escapes, in the
// driver's own parentheses; a plain ASCII title as it stands.
void WritePdf(const std::filesystem::path& file, const std::wstring& title, const std::string& pages)
{
    const std::string bytes = spooled::ToCp932(title);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string literal;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            literal += octal;
        } else if (c == '\\' || c == '(' || c == ')') {
            literal += std::string("\\") + c;
        } else {
            literal += c;
        }
    }
    if (!ascii)
        literal = "\\(" + literal + "\\)";
    pctest::WriteFileBytes(file, "%PDF-1.7\n1 0 obj\n<</Type /Page>>\nendobj\n" + pages +
                                     "9 0 obj\n<</Producer(GPL Ghostscript 10.0.0)\n/CreationDate(D:20261217)\n/Title(" +
                                     literal + ")\n/Creator(Wine PostScript Driver)>>endobj\ntrailer\n%%EOF\n");
}

TEST(SpooledPdfs, TheJobsTitleIsReadBackAsTheProgramGaveIt)
{
    pctest::TempDir dir;
    // Card files, books and the engine's own names; 表 and ソ end in the
    // byte of a backslash.
    for (const std::wstring& title : std::initializer_list<std::wstring>{L"年賀状 印刷", L"暑中見舞い はみ出し", L"背景が壊れた写真", L"表札ソフト（改）",
                                     L"髙橋家 2027", L"令和九年　𠮷田家の年賀状", L"PostCard", L"PostCard-年賀状/裏面", L"住所録"}) {
        SCOPED_TRACE(::testing::PrintToString(title));
        const std::filesystem::path pdf = dir.path() / "job.pdf";
        WritePdf(pdf, title, "");
        EXPECT_EQ(spooled::JobTitle(pdf), spooled::FromCp932(spooled::ToCp932(title)));
        EXPECT_TRUE(spooled::TitledAs(title)(pdf));
        EXPECT_FALSE(spooled::TitledAs(title + L"2")(pdf));
    }
}

TEST(SpooledPdfs, WholeOnlyOnceTheEndOfFileMarkIsWritten)
{
    pctest::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "job.pdf";
    pctest::WriteFileBytes(pdf, "%PDF-1.7\n1 0 obj\n<</Type /Page>>\nendobj\n");
    EXPECT_FALSE(spooled::IsWholePdf(pdf));
    WritePdf(pdf, L"年賀状", "");
    EXPECT_TRUE(spooled::IsWholePdf(pdf));
    EXPECT_FALSE(spooled::IsWholePdf(dir.path() / "none.pdf"));
}

TEST(SpooledPdfs, TheKeptCopyIsTheLatestRuns)
{
    pctest::TempDir dir;
    const std::string shots = dir.path().string() + "\\screenshots";
    const char* earlier = std::getenv("PC_SCREENSHOT_DIR");
    const std::string restore = earlier ? earlier : "";
    _putenv_s("PC_SCREENSHOT_DIR", shots.c_str());
    const std::filesystem::path first = dir.path() / "first.pdf", second = dir.path() / "second.pdf";
    WritePdf(first, L"年賀状", "");
    WritePdf(second, L"寒中見舞い", "2 0 obj\n<</Type /Page>>\nendobj\n");
    spooled::KeepArtifact(first, "card.pdf");
    spooled::KeepArtifact(second, "card.pdf");
    _putenv_s("PC_SCREENSHOT_DIR", restore.c_str());
    const std::filesystem::path kept = dir.path() / "artifacts" / "print" / "card.pdf";
    EXPECT_EQ(spooled::JobTitle(kept), L"寒中見舞い");
    EXPECT_EQ(spooled::PdfPageCount(kept), 2);
}

}  // namespace
