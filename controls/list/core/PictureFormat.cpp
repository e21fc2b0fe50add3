/*
 * Tests the file's first bytes against one format after another and falls back to the path only
 * when none fits.
 */
#include "controls/list/core/PictureFormat.h"

#include <string>

PictureFormat SniffPictureFormat(const std::uint8_t* head, std::size_t size, std::u16string_view path) {
    // The minimum covers the highest index read below, 9, and applies to metafiles too, whatever
    // their name.
    if (!head || size < 20)
        return PictureFormat::Unknown;
    if (head[0] == 'B' && head[1] == 'M')
        return PictureFormat::Bmp;
    if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F')
        return PictureFormat::Gif;
    // Either mark is enough; FF D8 also admits JPEG files without a JFIF segment.
    if ((head[6] == 'J' && head[7] == 'F' && head[8] == 'I' && head[9] == 'F') || (head[0] == 0xFF && head[1] == 0xD8))
        return PictureFormat::Jpeg;
    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
        return PictureFormat::Png;
    std::u16string lower(path);
    for (char16_t& ch : lower)
        if (ch >= u'A' && ch <= u'Z')
            ch = static_cast<char16_t>(ch + 32);
    if (lower.find(u".wmf") != std::u16string::npos || lower.find(u".emf") != std::u16string::npos)
        return PictureFormat::Metafile;
    return PictureFormat::Unknown;
}
