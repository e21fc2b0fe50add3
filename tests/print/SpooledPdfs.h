#pragma once
// What the test printer (tools/print-spooler's PDF printer) writes: the
// PDFs in its folder, the ones a print run adds, their pages, and a copy
// kept beside the screenshots for a person to look at.
//
// The folder is shared: program tests on other desktops print into it at
// the same time, so a run's PDF is the new one that belongs to its job (by
// the job's title or by what its pages say), never merely the newest.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "PdfPages.h"
#include "TestSupport.h"
#include "WindowTestKit.h"

namespace spooled {

using Path = std::filesystem::path;
// Whether a whole PDF is the one the test's job printed.
using Belongs = std::function<bool(const Path&)>;

inline std::set<Path> SpooledPdfs() {
    std::set<Path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("Z:/var/spool/portacd-pdf", error))
        if (entry.path().extension() == ".pdf")
            found.insert(entry.path());
    return found;
}

inline std::string PdfBytes(const Path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The printer's job number from the file's name (…-job_12.pdf); 0 when none.
inline int SpoolJobNumber(const Path& pdf) {
    std::smatch match;
    const std::string name = pdf.filename().string();
    return std::regex_search(name, match, std::regex(R"(job_(\d+))")) ? std::stoi(match[1]) : 0;
}

// cups-pdf writes the file in place, and a busy spooler may pause between
// pages: a PDF is whole once it ends with its end-of-file mark.
inline bool IsWholePdf(const Path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    const std::streamoff tail = std::min<std::streamoff>(size, 1024);
    in.seekg(size - tail);
    std::string end(static_cast<std::size_t>(tail), '\0');
    in.read(end.data(), tail);
    return end.find("%%EOF") != std::string::npos;
}

// Text in code page 932, as the driver hands titles over, and back.
inline std::string ToCp932(const std::wstring& text) {
    std::string bytes(text.size() * 2 + 1, '\0');
    bytes.resize(static_cast<std::size_t>(::WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()),
                                                                bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                                nullptr)));
    return bytes;
}

inline std::wstring FromCp932(const std::string& bytes) {
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), static_cast<int>(text.size()))));
    return text;
}

// The job's title as the PDF keeps it (the document name the program gave
// the printer); empty when it has none. The driver hands a title with other
// than ASCII letters on in code page 932, in parentheses of its own.
inline std::wstring JobTitle(const Path& pdf) {
    const std::string bytes = PdfBytes(pdf);
    const std::size_t at = bytes.find("/Title");
    std::size_t i = at == std::string::npos ? bytes.size() : bytes.find_first_not_of(" \r\n\t", at + 6);
    if (i >= bytes.size() || bytes[i] != '(')
        return {};
    std::string title;
    int depth = 1;
    for (++i; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\\' && i + 1 < bytes.size()) {
            c = bytes[++i];
            if (c >= '0' && c <= '7') {
                int value = 0;
                for (int digits = 0; digits < 3 && i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '7'; ++digits)
                    value = value * 8 + (bytes[i++] - '0');
                --i;
                c = static_cast<char>(value);
            } else if (c == 'n') {
                c = '\n';
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
        title += c;
    }
    if (title.size() >= 2 && title.front() == '(' && title.back() == ')')
        title = title.substr(1, title.size() - 2);
    return FromCp932(title);
}

// The job the program named title: a card's is its file's name without the
// folder and extension, an address list's its book's.
inline Belongs TitledAs(const std::wstring& title) {
    // The printer keeps what code page 932 has not (𠮷) as "?".
    return [title = FromCp932(ToCp932(title))](const Path& pdf) { return JobTitle(pdf) == title; };
}

// The pages' text (pdftotext) holds text (UTF-8); white space, the wide
// one too, is left out of both, as vertical lines break between glyphs.
inline Belongs HoldsText(std::string text) {
    const auto squeeze = [](std::string s) {
        for (const std::string_view blank : {"\xE3\x80\x80", "\n", "\r", " ", "\t", "\f"})
            for (std::size_t at; (at = s.find(blank)) != std::string::npos;)
                s.erase(at, blank.size());
        return s;
    };
    return [text = squeeze(std::move(text)), squeeze](const Path& pdf) {
        pctest::TempDir dir;
        const Path words = dir.path() / "words.txt";
        if (!pdfpages::RunOnHost("pdftotext -raw '" + pdfpages::HostPath(pdf) + "' '" + pdfpages::HostPath(words) + "'",
                                 dir))
            return false;
        std::ifstream in(words, std::ios::binary);
        return squeeze(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())).find(text) !=
               std::string::npos;
    };
}

// The PDFs written after before that belong to the job, whole, in the order
// of their jobs, once count have come (fewer when they do not come in time).
inline std::vector<Path> NewPdfs(const std::set<Path>& before, std::size_t count, const Belongs& belongs,
                                 DWORD timeoutMs = 40000) {
    std::vector<Path> pdfs;
    std::set<Path> others;
    pctest::WaitUntil(
        [&] {
            for (const Path& path : SpooledPdfs()) {
                if (before.contains(path) || others.contains(path) ||
                    std::find(pdfs.begin(), pdfs.end(), path) != pdfs.end() || !IsWholePdf(path))
                    continue;
                if (belongs(path))
                    pdfs.push_back(path);
                else
                    others.insert(path);
            }
            return pdfs.size() >= count;
        },
        timeoutMs, 250);
    std::sort(pdfs.begin(), pdfs.end(), [](const Path& a, const Path& b) { return SpoolJobNumber(a) < SpoolJobNumber(b); });
    return pdfs;
}

// The job's PDF written after before was taken; empty when none comes.
inline Path NewPdf(const std::set<Path>& before, const Belongs& belongs, DWORD timeoutMs = 40000) {
    const std::vector<Path> pdfs = NewPdfs(before, 1, belongs, timeoutMs);
    return pdfs.empty() ? Path() : pdfs.front();
}

inline int PdfPageCount(const Path& pdf) {
    const std::string bytes = PdfBytes(pdf);
    const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

// Keeps the PDF beside the screenshots' folder, in artifacts/print, in place
// of an earlier run's (copy_file's overwrite fails under Wine: it takes any
// two files on one drive for the same file).
inline void KeepArtifact(const Path& pdf, const std::string& name) {
    const char* shots = std::getenv("PC_SCREENSHOT_DIR");
    if (!shots || pdf.empty())
        return;
    const Path folder = Path(pctest::WindowsPath(shots)).parent_path() / "artifacts" / "print";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::remove(folder / name, error);
    std::filesystem::copy_file(pdf, folder / name, error);
}

}  // namespace spooled
