/*
 * Handles the plain area and document records through tables of fields, so that copying,
 * comparing, freeing, checking and serializing share one description of each record. Each walker
 * takes a table and a record that must match it, and switches on the field's kind. Texts, element
 * lists and backgrounds hold pointers to memory of their own, so they are copied deep and released
 * before being refilled. Writing puts an id and a byte length before each payload, which lets
 * reading skip ids it does not know. A member that no table lists is neither copied, compared,
 * freed nor written.
 */
#include "layout/core/RecordFields.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "layout/core/RecordText.h"

namespace qn::pcx {

namespace {

// The id is what goes into the written data, while the offset comes from offsetof and may differ
// between builds. An id must therefore stay as it is even if the member moves. Area fields all
// count as undoable.
#define PCX_AREA(id, member, kind, count) \
    FieldDesc{id, FieldKind::kind, count, offsetof(PcxAreaRecord, member), true}
#define PCX_DOC(id, member, kind, count, undoable) \
    FieldDesc{id, FieldKind::kind, count, offsetof(PcxDocumentData, member), undoable}

// Runs of consecutive words are described as one field: they are contiguous
// in both builds.
constexpr FieldDesc kAreaFields[] = {
    PCX_AREA(0, areaType, Int32, 9),            // type .. word32
    PCX_AREA(36, japaneseFontSpec, Text, 1),
    PCX_AREA(44, japaneseFontWords, Int32, 6),  // .. textColor
    PCX_AREA(68, westernFontSpec, Text, 1),
    PCX_AREA(76, westernFontWords, Int32, 26),  // .. photoFrameCutout
    PCX_AREA(180, maskFile, Text, 1),
    PCX_AREA(188, photoFrameFile, Text, 1),
    PCX_AREA(196, boundItem, Int32, 9),         // .. words224
    PCX_AREA(232, frameText, Text, 1),
    PCX_AREA(240, flags, Int32, 1),
    PCX_AREA(280, titlePosition, Int32, 24),    // .. useRenmentai
    PCX_AREA(376, renmentaiFontSpec, Text, 1),
    PCX_AREA(384, itemOrder, Int32, 32),        // .. lineBreakPerLine
    PCX_AREA(512, elementList, ElementList, 1),
    PCX_AREA(528, longHonorific, Int32, 1),
    PCX_AREA(532, jointSeparator, Char16, 1),
    PCX_AREA(536, wrapChar, Int32, 3),          // .. contactAlign
};

// The last value tells CopyFields whether an undoable-only copy takes the field. Changing a count
// changes the payload length, and ReadFields refuses a known field whose length does not match its
// table entry.
constexpr FieldDesc kDocumentFields[] = {
    PCX_DOC(4, side, Int32, 26, true),          // side .. senderMode
    PCX_DOC(124, underlayPaper, Int32, 8, true),
    PCX_DOC(180, printParams, Int32, 11, true),
    PCX_DOC(224, areaCounts, Int32, 11, false), // counters only grow
    PCX_DOC(268, documentBackground, Background, 1, true),
    PCX_DOC(356, zoomByPercent, Int32, 17, true),  // zoom, pane words 0-11, numeralWord
    PCX_DOC(424, companyHonorific, Text, 1, true),
    PCX_DOC(432, departmentHonorific, Text, 1, true),
    PCX_DOC(440, titleHonorific, Text, 1, true),
    PCX_DOC(448, senderPostalPlacement, Int32, 2, true),
    PCX_DOC(456, senderLayoutName, Char16, 16, true),
    PCX_DOC(488, frameLinesInEffect, Int32, 12, true),  // pane words 12-15 .. pageShiftSide
    PCX_DOC(536, printRect, Int32, 4, true),
};

#undef PCX_AREA
#undef PCX_DOC

// Nothing checks T or the offset against the record: the caller must pass a record of the type its
// table describes, and a T that fits the field's kind.
template <typename T>
T& At(void* record, std::size_t offset)
{
    return *reinterpret_cast<T*>(static_cast<unsigned char*>(record) + offset);
}

template <typename T>
const T& At(const void* record, std::size_t offset)
{
    return *reinterpret_cast<const T*>(static_cast<const unsigned char*>(record) + offset);
}

// The number of elements that may be indexed: 0 for a missing array or a count below 1, and at
// most kMaxListElements. Copying, comparing, freeing and writing all go through it, so they agree
// on where a list ends.
std::int32_t UsableElementCount(const PcxElementList& list)
{
    if (!list.elements || list.elementCount <= 0)
        return 0;
    return list.elementCount > kMaxListElements ? kMaxListElements : list.elementCount;
}

// Looks at the count only, not at the two arrays. Either array may be null while this is positive,
// so callers must test each pointer before they index it.
std::int32_t UsableStopCount(const PcxDocBackground& bg)
{
    if (bg.extraStopCount <= 0)
        return 0;
    return bg.extraStopCount > kMaxGradientStops ? kMaxGradientStops : bg.extraStopCount;
}

// Releases what the list owns, not the list struct itself, which lies inside the record.
void FreeList(PcxElementList& list)
{
    const std::int32_t n = UsableElementCount(list);
    // The element texts have to go first, as their pointers are stored in the array that is freed
    // next.
    for (std::int32_t i = 0; i < n; ++i) {
        FreeTextPtr(list.elements[i].joinText);
        FreeTextPtr(list.elements[i].senderName);
    }
    std::free(list.elements);
    list.elements = nullptr;
    list.elementCount = 0;
    FreeTextPtr(list.prefixText);
    FreeTextPtr(list.suffixText);
}

// Leaves extraStopCount as it was, although both arrays are gone. Whoever refills the background
// sets the count anew; until then the missing arrays read as zeros in comparing and writing.
void FreeBackground(PcxDocBackground& bg)
{
    std::free(bg.stopPositions);
    std::free(bg.stopColors);
    bg.stopPositions = nullptr;
    bg.stopColors = nullptr;
    FreeText(bg.picturePath);
}

// Copies an optional text. A null source gives a null copy and counts as success, so false means
// that no memory was to be had. The old value of dst is overwritten without being freed, so the
// caller has to release it beforehand.
bool DupPtr(PcxChar*& dst, const PcxChar* src)
{
    dst = nullptr;
    if (!src)
        return true;
    const std::u16string text = TextOf(src);
    if (text.empty()) {  // keep an empty text distinct from none
        // One zeroed unit is just the terminator: a non-null pointer to an empty text.
        dst = static_cast<PcxChar*>(std::calloc(1, sizeof(PcxChar)));
        return dst != nullptr;
    }
    dst = DupText(text);
    return dst != nullptr;
}

// Makes dst a deep copy of src. On false, dst may be incomplete, but its count and array still
// belong together, so FreeList can release it.
bool CopyList(PcxElementList& dst, const PcxElementList& src)
{
    // This would destroy the source if both were the same list; CopyFields keeps that case out by
    // comparing the record pointers.
    FreeList(dst);
    bool ok = DupPtr(dst.prefixText, src.prefixText) && DupPtr(dst.suffixText, src.suffixText);
    const std::int32_t n = UsableElementCount(src);
    if (n == 0)
        return ok;
    // Zeroed memory matters here: each text pointer in the new array is null until its own copy is
    // made.
    dst.elements = static_cast<PcxListElement*>(std::calloc(static_cast<std::size_t>(n), sizeof(PcxListElement)));
    if (!dst.elements)
        return false;
    // Set only once the array exists, and to the clamped number, so a source count above the limit
    // is not carried over.
    dst.elementCount = n;
    for (std::int32_t i = 0; i < n; ++i) {
        const PcxListElement& s = src.elements[i];
        PcxListElement& d = dst.elements[i];
        d.source = s.source;
        d.item = s.item;
        d.format = s.format;
        // The call stands before "&& ok" so that the remaining texts are still copied after one
        // has failed.
        ok = DupPtr(d.joinText, s.joinText) && ok;
        ok = DupPtr(d.senderName, s.senderName) && ok;
    }
    return ok;
}

bool CopyBackground(PcxDocBackground& dst, const PcxDocBackground& src)
{
    FreeBackground(dst);
    PcxWideBuffer path{};
    std::int32_t* positions = nullptr;
    std::uint32_t* colors = nullptr;
    // Takes over all the plain words at once, but also the source's pointers. The next three
    // assignments must follow before anything can fail; otherwise both records would hold the same
    // memory and free it twice.
    std::memcpy(&dst, &src, sizeof dst);
    dst.picturePath = path;
    dst.stopPositions = nullptr;
    dst.stopColors = nullptr;
    const std::int32_t n = UsableStopCount(src);
    dst.extraStopCount = n;
    bool ok = AssignText(dst.picturePath, TextOf(src.picturePath));
    if (n > 0) {
        positions = static_cast<std::int32_t*>(std::calloc(static_cast<std::size_t>(n), sizeof(std::int32_t)));
        colors = static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(n), sizeof(std::uint32_t)));
        // One of the two allocations may have succeeded, so both are freed; free accepts null. The
        // count goes to 0 to match the null arrays.
        if (!positions || !colors) {
            std::free(positions);
            std::free(colors);
            dst.extraStopCount = 0;
            return false;
        }
        // A source array that is missing leaves the zeros from calloc, which is also how
        // BackgroundEqual reads a missing array. The copy thus compares equal to its source.
        if (src.stopPositions)
            std::memcpy(positions, src.stopPositions, sizeof(std::int32_t) * static_cast<std::size_t>(n));
        if (src.stopColors)
            std::memcpy(colors, src.stopColors, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
        dst.stopPositions = positions;
        dst.stopColors = colors;
    }
    return ok;
}

// Null equals only null. A null and an empty text differ, the same distinction that DupPtr and the
// optional text format preserve.
bool PtrEqual(const PcxChar* a, const PcxChar* b)
{
    if (!a || !b)
        return !a && !b;
    return TextOf(a) == TextOf(b);
}

bool ListEqual(const PcxElementList& a, const PcxElementList& b)
{
    const std::int32_t n = UsableElementCount(a);
    // Usable counts are compared, so a list with a count of 5 but no array equals an empty one.
    // Equal counts also make it valid to index both arrays up to n below.
    if (n != UsableElementCount(b) || !PtrEqual(a.prefixText, b.prefixText) || !PtrEqual(a.suffixText, b.suffixText))
        return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const PcxListElement& x = a.elements[i];
        const PcxListElement& y = b.elements[i];
        if (x.source != y.source || x.item != y.item || x.format != y.format || !PtrEqual(x.joinText, y.joinText) ||
            !PtrEqual(x.senderName, y.senderName))
            return false;
    }
    return true;
}

// Goes member by member because the struct holds pointers: two equal backgrounds have their stops
// and path at different addresses, so comparing the raw bytes would report a difference.
bool BackgroundEqual(const PcxDocBackground& a, const PcxDocBackground& b)
{
    const std::int32_t n = UsableStopCount(a);
    if (n != UsableStopCount(b))
        return false;
    auto wordsEqual = [](const void* x, const void* y, std::size_t bytes) { return std::memcmp(x, y, bytes) == 0; };
    if (a.kind != b.kind || a.color != b.color || a.gradType != b.gradType || a.gradAngle != b.gradAngle ||
        a.gradCenterX != b.gradCenterX || a.gradCenterY != b.gradCenterY || a.endColor != b.endColor ||
        a.startColor != b.startColor || a.singlePicture != b.singlePicture ||
        a.secondPictureFlag != b.secondPictureFlag || a.sizeRule != b.sizeRule || a.pictureCount != b.pictureCount ||
        !wordsEqual(a.reserved, b.reserved, sizeof a.reserved) || a.patternSize != b.patternSize ||
        TextOf(a.picturePath) != TextOf(b.picturePath))
        return false;
    for (std::int32_t i = 0; i < n; ++i) {
        // A missing array counts as zeros, so it equals an array that holds only zeros.
        const std::int32_t pa = a.stopPositions ? a.stopPositions[i] : 0;
        const std::int32_t pb = b.stopPositions ? b.stopPositions[i] : 0;
        const std::uint32_t ca = a.stopColors ? a.stopColors[i] : 0;
        const std::uint32_t cb = b.stopColors ? b.stopColors[i] : 0;
        if (pa != pb || ca != cb)
            return false;
    }
    return true;
}

// A leading byte of 1 or 0 says whether a text follows, so that null and empty come back as they
// were: null is the single byte 0, an empty text is 1 and then a text of no units.
void WriteOptionalText(ByteWriter& out, const PcxChar* text)
{
    out.U8(text ? 1 : 0);
    if (text)
        out.Text(TextOf(text));
}

// Counterpart of WriteOptionalText. The slot is set to null without being freed, so it must not
// own a text when this is called.
bool ReadOptionalText(ByteReader& in, PcxChar*& text)
{
    text = nullptr;
    const std::uint8_t present = in.U8();
    // A flag other than 0 or 1 is taken as damaged data.
    if (!in.Ok() || present > 1)
        return false;
    if (!present)
        return true;
    std::u16string value;
    if (!ReadText(in, value))
        return false;
    if (value.empty())
        text = static_cast<PcxChar*>(std::calloc(1, sizeof(PcxChar)));
    else
        text = DupText(value);
    return text != nullptr;
}

// Writes the content alone; WriteFields adds the id and length around it. The order of the values
// here is the format, and ReadPayload has to take them in the same order.
void WritePayload(ByteWriter& out, const FieldDesc& f, const void* record)
{
    switch (f.kind) {
    case FieldKind::Int32:
        for (std::uint16_t i = 0; i < f.count; ++i)
            out.I32(At<std::int32_t>(record, f.offset + 4 * i));
        break;
    case FieldKind::Char16:
        for (std::uint16_t i = 0; i < f.count; ++i)
            out.U16(static_cast<std::uint16_t>(At<PcxChar>(record, f.offset + sizeof(PcxChar) * i)));
        break;
    case FieldKind::Text:
        out.Text(TextOf(At<PcxWideBuffer>(record, f.offset)));
        break;
    case FieldKind::ElementList: {
        const auto& list = At<PcxElementList>(record, f.offset);
        const std::int32_t n = UsableElementCount(list);
        // The clamped count is written, so it matches the number of elements that follow and stays
        // within what ReadPayload accepts.
        out.I32(n);
        for (std::int32_t i = 0; i < n; ++i) {
            out.I32(list.elements[i].source);
            out.I32(list.elements[i].item);
            out.I32(list.elements[i].format);
            WriteOptionalText(out, list.elements[i].joinText);
            WriteOptionalText(out, list.elements[i].senderName);
        }
        WriteOptionalText(out, list.prefixText);
        WriteOptionalText(out, list.suffixText);
        break;
    }
    case FieldKind::Background: {
        const auto& bg = At<PcxDocBackground>(record, f.offset);
        const std::int32_t n = UsableStopCount(bg);
        for (std::int32_t v : {bg.kind, static_cast<std::int32_t>(bg.color), bg.gradType, bg.gradAngle,
                               bg.gradCenterX, bg.gradCenterY, static_cast<std::int32_t>(bg.endColor),
                               static_cast<std::int32_t>(bg.startColor), bg.singlePicture, bg.secondPictureFlag,
                               bg.sizeRule, bg.pictureCount, bg.reserved[0], bg.reserved[1], bg.reserved[2],
                               bg.reserved[3], bg.patternSize})
            out.I32(v);
        out.I32(n);
        for (std::int32_t i = 0; i < n; ++i) {
            // Both values are written for each stop even if an array is missing, which keeps a
            // stop at 8 bytes.
            out.I32(bg.stopPositions ? bg.stopPositions[i] : 0);
            out.U32(bg.stopColors ? bg.stopColors[i] : 0);
        }
        out.Text(TextOf(bg.picturePath));
        break;
    }
    }
}

// Fills one field from its payload. The record must be initialized, since old lists and
// backgrounds are freed first. On false the field may be partly filled, yet what it owns can still
// be released with FreeFields.
bool ReadPayload(ByteReader& in, const FieldDesc& f, void* record)
{
    switch (f.kind) {
    case FieldKind::Int32:
        for (std::uint16_t i = 0; i < f.count; ++i)
            At<std::int32_t>(record, f.offset + 4 * i) = in.I32();
        return in.Ok();
    case FieldKind::Char16:
        for (std::uint16_t i = 0; i < f.count; ++i)
            At<PcxChar>(record, f.offset + sizeof(PcxChar) * i) = static_cast<PcxChar>(in.U16());
        return in.Ok();
    case FieldKind::Text: {
        std::u16string text;
        return ReadText(in, text) && AssignText(At<PcxWideBuffer>(record, f.offset), text);
    }
    case FieldKind::ElementList: {
        auto& list = At<PcxElementList>(record, f.offset);
        FreeList(list);
        // The 14 bytes are three 4-byte words and two presence bytes. With 41 bytes left, 41 / 14
        // gives 2, so a count of 3 is refused before any memory is allocated.
        const std::int32_t n = in.I32();
        // Each element takes at least 14 bytes: refuse counts the data cannot hold.
        if (!in.Ok() || n < 0 || n > kMaxListElements || in.Remaining() / 14 < static_cast<std::size_t>(n))
            return false;
        if (n > 0) {
            list.elements = static_cast<PcxListElement*>(std::calloc(static_cast<std::size_t>(n), sizeof(PcxListElement)));
            if (!list.elements)
                return false;
            // Set before the elements are read, so that a failure in the loop leaves a list whose
            // texts FreeList can find. Elements not yet reached are zeroed.
            list.elementCount = n;
        }
        for (std::int32_t i = 0; i < n; ++i) {
            PcxListElement& e = list.elements[i];
            e.source = in.I32();
            e.item = in.I32();
            e.format = in.I32();
            if (!ReadOptionalText(in, e.joinText) || !ReadOptionalText(in, e.senderName))
                return false;
        }
        return ReadOptionalText(in, list.prefixText) && ReadOptionalText(in, list.suffixText);
    }
    case FieldKind::Background: {
        auto& bg = At<PcxDocBackground>(record, f.offset);
        FreeBackground(bg);
        bg.kind = in.I32();
        bg.color = in.U32();
        bg.gradType = in.I32();
        bg.gradAngle = in.I32();
        bg.gradCenterX = in.I32();
        bg.gradCenterY = in.I32();
        bg.endColor = in.U32();
        bg.startColor = in.U32();
        bg.singlePicture = in.I32();
        bg.secondPictureFlag = in.I32();
        bg.sizeRule = in.I32();
        bg.pictureCount = in.I32();
        for (auto& r : bg.reserved)
            r = in.I32();
        bg.patternSize = in.I32();
        const std::int32_t n = in.I32();
        // A stop takes 8 bytes, a position and a color: 20 bytes left allow 2 stops at most.
        if (!in.Ok() || n < 0 || n > kMaxGradientStops || in.Remaining() / 8 < static_cast<std::size_t>(n))
            return false;
        // Stays 0 until both arrays exist, so a failed allocation does not leave a count without
        // its arrays.
        bg.extraStopCount = 0;
        if (n > 0) {
            bg.stopPositions = static_cast<std::int32_t*>(std::calloc(static_cast<std::size_t>(n), sizeof(std::int32_t)));
            bg.stopColors = static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(n), sizeof(std::uint32_t)));
            if (!bg.stopPositions || !bg.stopColors)
                return false;
            bg.extraStopCount = n;
            for (std::int32_t i = 0; i < n; ++i) {
                bg.stopPositions[i] = in.I32();
                bg.stopColors[i] = in.U32();
            }
        }
        std::u16string path;
        return ReadText(in, path) && AssignText(bg.picturePath, path);
    }
    }
    return false;
}

}  // namespace

Fields AreaFields() { return kAreaFields; }
Fields DocumentFields() { return kDocumentFields; }

// Releases what the fields own and leaves the record's own memory to the caller. Int32 and Char16
// fields own nothing and keep their values.
void FreeFields(Fields fields, void* record)
{
    for (const FieldDesc& f : fields) {
        switch (f.kind) {
        case FieldKind::Text:
            FreeText(At<PcxWideBuffer>(record, f.offset));
            break;
        case FieldKind::ElementList:
            FreeList(At<PcxElementList>(record, f.offset));
            break;
        case FieldKind::Background:
            FreeBackground(At<PcxDocBackground>(record, f.offset));
            break;
        default:
            break;
        }
    }
}

// Copies field by field and goes on after a failure, so false means that at least one text, list
// or background is incomplete while the other fields have still been copied.
bool CopyFields(Fields fields, void* dst, const void* src, bool undoableOnly)
{
    bool ok = true;
    for (const FieldDesc& f : fields) {
        // For a document this leaves areaCounts in dst at its present values, so restoring an
        // older state does not set the counters back.
        if (undoableOnly && !f.undoable)
            continue;
        switch (f.kind) {
        case FieldKind::Int32:
            // One entry covers a run of words: a count of 26 moves 104 bytes. Unlike memcpy,
            // memmove also allows dst and src to be the same record.
            std::memmove(static_cast<unsigned char*>(dst) + f.offset,
                         static_cast<const unsigned char*>(src) + f.offset, 4u * f.count);
            break;
        case FieldKind::Char16:
            std::memmove(static_cast<unsigned char*>(dst) + f.offset,
                         static_cast<const unsigned char*>(src) + f.offset, sizeof(PcxChar) * f.count);
            break;
        case FieldKind::Text:
            // Copying a record onto itself skips the owning kinds, whose targets are released or
            // reassigned during a copy.
            if (dst != src)
                ok = AssignText(At<PcxWideBuffer>(dst, f.offset), TextOf(At<PcxWideBuffer>(src, f.offset))) && ok;
            break;
        case FieldKind::ElementList:
            if (dst != src)
                ok = CopyList(At<PcxElementList>(dst, f.offset), At<PcxElementList>(src, f.offset)) && ok;
            break;
        case FieldKind::Background:
            if (dst != src)
                ok = CopyBackground(At<PcxDocBackground>(dst, f.offset), At<PcxDocBackground>(src, f.offset)) && ok;
            break;
        }
    }
    return ok;
}

// Compares all fields of the table, including those not marked undoable, and stops at the first
// difference.
bool FieldsEqual(Fields fields, const void* a, const void* b)
{
    for (const FieldDesc& f : fields) {
        switch (f.kind) {
        case FieldKind::Int32:
            if (std::memcmp(static_cast<const unsigned char*>(a) + f.offset,
                            static_cast<const unsigned char*>(b) + f.offset, 4u * f.count) != 0)
                return false;
            break;
        case FieldKind::Char16:
            if (std::memcmp(static_cast<const unsigned char*>(a) + f.offset,
                            static_cast<const unsigned char*>(b) + f.offset, sizeof(PcxChar) * f.count) != 0)
                return false;
            break;
        case FieldKind::Text:
            if (TextOf(At<PcxWideBuffer>(a, f.offset)) != TextOf(At<PcxWideBuffer>(b, f.offset)))
                return false;
            break;
        case FieldKind::ElementList:
            if (!ListEqual(At<PcxElementList>(a, f.offset), At<PcxElementList>(b, f.offset)))
                return false;
            break;
        case FieldKind::Background:
            if (!BackgroundEqual(At<PcxDocBackground>(a, f.offset), At<PcxDocBackground>(b, f.offset)))
                return false;
            break;
        }
    }
    return true;
}

// Tells whether each text keeps to kMaxTextUnits, the limit ReadText sets. WriteFields does not
// check this itself, so a record that fails here could be written but not read back. List and stop
// counts need no check, as the writer clamps them.
bool FieldsFit(Fields fields, const void* record)
{
    auto fits = [](const PcxChar* text) { return TextView(text).size() <= kMaxTextUnits; };
    for (const FieldDesc& f : fields) {
        switch (f.kind) {
        case FieldKind::Int32:
        case FieldKind::Char16:
            break;
        case FieldKind::Text:
            if (!fits(At<PcxWideBuffer>(record, f.offset).text))
                return false;
            break;
        case FieldKind::ElementList: {
            const auto& list = At<PcxElementList>(record, f.offset);
            if (!fits(list.prefixText) || !fits(list.suffixText))
                return false;
            for (std::int32_t i = 0; i < UsableElementCount(list); ++i)
                if (!fits(list.elements[i].joinText) || !fits(list.elements[i].senderName))
                    return false;
            break;
        }
        case FieldKind::Background:
            if (!fits(At<PcxDocBackground>(record, f.offset).picturePath.text))
                return false;
            break;
        }
    }
    return true;
}

bool ReadText(ByteReader& in, std::u16string& out)
{
    if (!in.Text(out, kMaxTextUnits))
        return false;
    // Texts in lists are held as bare pointers that end at a zero unit, so one inside the text
    // would cut it short. Fail marks the reader as well, so a later Ok() reports the error.
    if (out.find(u'\0') != std::u16string::npos) {
        in.Fail();
        return false;
    }
    return true;
}

void WriteFields(ByteWriter& out, Fields fields, const void* record)
{
    out.U32(static_cast<std::uint32_t>(fields.size()));
    for (const FieldDesc& f : fields) {
        out.U16(f.id);
        const std::size_t lengthAt = out.Size();
        // Holds the place of the length, which is known only after the payload is written. The
        // patch subtracts these 4 bytes: a field of nine Int32 adds 4 + 36 bytes after lengthAt,
        // and 36 is stored.
        out.U32(0);
        WritePayload(out, f, record);
        out.PatchU32(lengthAt, static_cast<std::uint32_t>(out.Size() - lengthAt - 4));
    }
}

// Fields are found by id, so their order in the data does not matter, and a field that is absent
// keeps the value the record already had. On false, the fields read before the failure stay
// changed.
bool ReadFields(ByteReader& in, Fields fields, void* record)
{
    const std::uint32_t count = in.U32();
    if (!in.Ok() || count > 4096)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t id = in.U16();
        const std::uint32_t length = in.U32();
        // Takes the whole payload before the id is looked up, so an unknown field is already
        // passed when the loop continues.
        const auto payload = in.Bytes(length);
        if (!in.Ok())
            return false;
        const FieldDesc* desc = nullptr;
        for (const FieldDesc& f : fields)
            if (f.id == id)
                desc = &f;
        if (!desc)
            continue;  // a field of a later version
        // A reader of its own keeps a damaged field from running into the next one. The payload
        // must be used up exactly: 100 bytes for a field of 26 Int32 fail, and so do 108. Errors
        // inside mark sub and not in, so callers have to go by the return value.
        ByteReader sub(payload);
        if (!ReadPayload(sub, *desc, record) || !sub.AtEnd())
            return false;
    }
    return true;
}

}  // namespace qn::pcx
