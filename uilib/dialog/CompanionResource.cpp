/*
 * Walks a companion resource held in memory and decodes its records. ReadCompanionRecords checks
 * the bounds and collects the records; ReadCompanionText then decodes a single text record. The
 * records point into the caller's buffer, which must outlive them, while the decoded text is a
 * copy.
 */
#include "uilib/dialog/CompanionResource.h"

#include "misc/core/ByteStream.h"

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

namespace {

// Bytes a literal text of unknown length takes with its 0, bounded by limit.
size_t TextExtent(const BYTE* p, size_t limit, bool wide) {
    size_t unit = wide ? 2 : 1;
    size_t n = 0;
    while (n + unit <= limit) {
        bool zero = wide ? ReadLe16(p + n) == 0 : p[n] == 0;
        n += unit;
        if (zero)
            return n;
    }
    // No terminator was found, so the text ends at the limit; an odd last byte of wide text is not
    // counted.
    return n;
}

size_t MinimumLength(WORD code) {
    switch (code) {
    case kCompanionImeMode:
        return 2;
    case kCompanionHelpId:
    case kCompanionOptions:
        return 4;
    case kCompanionStyle:
    case kCompanionExStyle:
        return 8;
    case kCompanionTabPage:
        return 6;
    default:
        return 0;
    }
}

}  // namespace

// A read past the record's data gives 0, so a caller cannot tell a missing field from a stored 0.
WORD QxCompanionRecord::Word(size_t at) const { return at + 2 <= length ? ReadLe16(data + at) : 0; }
DWORD QxCompanionRecord::Dword(size_t at) const { return at + 4 <= length ? ReadLe32(data + at) : 0; }

bool IsCompanionTextCode(WORD code) {
    return code == kCompanionListString || code == kCompanionComboString || code == kCompanionTooltip ||
           code == kCompanionWideText;
}

std::vector<QxCompanionRecord> ReadCompanionRecords(const BYTE* data, size_t size) {
    std::vector<QxCompanionRecord> records;
    size_t offset = 0;
    while (data && offset + 2 <= size && ReadLe16(data + offset) != 0) {
        if (offset + 8 > size)
            break;
        QxCompanionRecord record;
        record.id = ReadLe16(data + offset);
        record.code = ReadLe16(data + offset + 2);
        record.length = ReadLe32(data + offset + 4);
        record.data = data + offset + 8;
        size_t rest = size - offset - 8;
        // A text record may give no length, and its size must then be found here or the walk could
        // not reach the next record. The string id form takes 4 bytes. The 8-bit text OK takes 3
        // with its 0, so the next record starts 11 bytes on.
        if (record.length == 0 && IsCompanionTextCode(record.code)) {
            if (rest >= 4 && ReadLe16(record.data) == 0xFFFF)
                record.length = 4;
            else
                record.length = TextExtent(record.data, rest, record.code == kCompanionWideText);
        }
        if (record.length > rest)
            break;
        offset += 8 + record.length;
        // The offset has already moved on, so a dropped record does not stop the ones after it.
        bool usable = record.length >= MinimumLength(record.code) &&
                      (record.code != kCompanionImage || record.length == 4) &&
                      (!IsCompanionTextCode(record.code) || record.length > 0);
        if (usable)
            records.push_back(record);
    }
    return records;
}

QxCompanionText ReadCompanionText(const QxCompanionRecord& record) {
    QxCompanionText text;
    if (record.length >= 4 && ReadLe16(record.data) == 0xFFFF) {
        text.isStringId = true;
        text.stringId = ReadLe16(record.data + 2);
        return text;
    }
    if (record.code == kCompanionWideText) {
        for (size_t at = 0; at + 2 <= record.length; at += 2) {
            WORD unit = ReadLe16(record.data + at);
            if (!unit)
                break;
            text.wide.push_back(static_cast<wchar_t>(unit));
        }
    } else {
        for (size_t at = 0; at < record.length && record.data[at]; ++at)
            text.narrow.push_back(static_cast<char>(record.data[at]));
    }
    return text;
}
