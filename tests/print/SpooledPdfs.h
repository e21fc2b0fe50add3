#pragma once
// What the test printer (tools/print-spooler's PDF printer) writes: the
// PDFs in its folder, the one a print run adds, its pages, and a copy kept
// beside the screenshots for a person to look at.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"

namespace spooled {

inline std::set<std::filesystem::path> SpooledPdfs() {
    std::set<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("Z:/var/spool/portacd-pdf", error))
        if (entry.path().extension() == ".pdf")
            found.insert(entry.path());
    return found;
}

// The PDF the printer writes after before was taken; empty when none comes.
inline std::filesystem::path NewPdf(const std::set<std::filesystem::path>& before) {
    std::filesystem::path pdf;
    pctest::WaitUntil(
        [&] {
            for (const auto& path : SpooledPdfs())
                if (!before.contains(path))
                    pdf = path;
            return !pdf.empty();
        },
        30000);
    // cups-pdf writes the file in place: wait until it ends with the PDF's
    // end mark and stops growing (a loaded machine pauses the writer).
    std::error_code error;
    std::uintmax_t size = 0;
    pctest::WaitUntil(
        [&] {
            const std::uintmax_t now = std::filesystem::file_size(pdf, error);
            bool ended = false;
            if (!error && now > 0) {
                std::ifstream in(pdf, std::ios::binary);
                in.seekg(static_cast<std::streamoff>(now > 64 ? now - 64 : 0));
                const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                ended = tail.find("%%EOF") != std::string::npos;
            }
            const bool still = ended && now == size;
            size = now;
            return still;
        },
        60000);
    return pdf;
}

inline std::string PdfBytes(const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string bytes = PdfBytes(pdf);
    const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

// Keeps the PDF beside the screenshots' folder, in artifacts/print.
inline void KeepArtifact(const std::filesystem::path& pdf, const std::string& name) {
    const char* shots = std::getenv("PC_SCREENSHOT_DIR");
    if (!shots || pdf.empty())
        return;
    const std::filesystem::path folder = std::filesystem::path(pctest::WindowsPath(shots)).parent_path() / "artifacts" / "print";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::copy_file(pdf, folder / name, std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace spooled
