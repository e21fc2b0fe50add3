/*
 * Converts between UTF-16 text and file system paths, and reads a whole file into memory under a
 * size limit.
 */
#include "layout/core/FileBytes.h"

#include <fstream>

#include "misc/core/Cp932.h"

namespace qn::pcx {

std::filesystem::path PathOf(std::u16string_view text)
{
#ifdef _WIN32
    // wchar_t holds 16 bits on Windows, so the units carry over one to one.
    return std::filesystem::path(std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size()));
#else
    return std::filesystem::path(misc::Utf16ToUtf8(text));
#endif
}

std::u16string PathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::wstring& w = path.native();
    return std::u16string(reinterpret_cast<const char16_t*>(w.data()), w.size());
#else
    return misc::Utf8ToUtf16(path.native());
#endif
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::uintmax_t maxBytes)
{
    if (path.empty())
        return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is sized, so an oversized file costs no memory; one of exactly
    // maxBytes still passes.
    if (ec || size > maxBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file succeeds without a read; a short read fails but leaves bytes resized.
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

}  // namespace qn::pcx
