/*
 * Saves a whole card, or a loose set of frames, as tagged chunks and reads them back. Both forms
 * start with a magic word and a version; each chunk is a tag, a byte count and a body, and a
 * closing chunk holds a CRC. A frame's chunk has a fixed part read by position, then optional
 * sections built the same way as chunks. Each Write function has a Read twin that must take the
 * same fields in the same order. Readers check counts and ranges themselves, because the CRC is
 * compared only at the closing chunk, after the other bodies have been parsed.
 */
#include "layout/core/CardFile.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "layout/core/CardLimits.h"
#include "layout/core/PageExtent.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordFields.h"
#include "layout/core/RecordText.h"

namespace qn::pcx {

namespace {

// The two magic words differ, so ParseCard refuses frame data and ParseFrames refuses a card.
constexpr std::uint8_t kMagic[8] = {'P', 'C', 'X', 'C', 'A', 'R', 'D', 0};
constexpr std::uint8_t kFramesMagic[8] = {'P', 'C', 'X', 'F', 'R', 'M', 'S', 0};

// Packs the first letter into the lowest byte, so that U32 writes the letters in reading order:
// "DOCD" becomes 0x44434F44 and stands in the file as D, O, C, D.
constexpr std::uint32_t Tag(const char (&s)[5])
{
    return static_cast<std::uint32_t>(s[0]) | static_cast<std::uint32_t>(s[1]) << 8 |
           static_cast<std::uint32_t>(s[2]) << 16 | static_cast<std::uint32_t>(s[3]) << 24;
}

// Tags are part of the file format. If one were changed, chunks already saved under it would be
// passed over as unknown, and a card whose document chunk is not recognised is refused.
constexpr std::uint32_t kDocChunk = Tag("DOCD");
constexpr std::uint32_t kAreaChunk = Tag("AREA");
constexpr std::uint32_t kBackgroundChunk = Tag("BGND");
constexpr std::uint32_t kUnderlayChunk = Tag("SITA");
constexpr std::uint32_t kOriginChunk = Tag("ORIG");
constexpr std::uint32_t kEndChunk = Tag("END ");
// Sections at the end of an area chunk; older files have none.
constexpr std::uint32_t kBackgroundSection = Tag("FBGD");
constexpr std::uint32_t kLetterPaperSection = Tag("VINC");
constexpr std::uint32_t kFormatSection = Tag("FMTR");
constexpr std::uint32_t kParagraphSection = Tag("FMTP");
constexpr std::uint32_t kPhotoFrameSection = Tag("PHFR");
// Only a frame drawn under the card's background carries it (one word, 1);
// files without it read as before, and readers that do not know it skip it.
constexpr std::uint32_t kBehindBackgroundSection = Tag("BHND");
// An object frame's embedded object: its storage's bytes as they stand. The
// engine only carries them; they are checked where the object is opened.
constexpr std::uint32_t kObjectStorageSection = Tag("OBJS");
// The one area type that may carry an object storage section; ReadArea refuses the frame if the
// section stands on another type.
constexpr std::int32_t kObjectAreaType = 8;

void WritePicture(ByteWriter& out, const Picture& p)
{
    out.Text(p.sourceName);
    out.Text(p.serverFile);
    out.I32(p.rotation);
    out.I32(p.mirror);
    for (std::int32_t v : p.viewport)
        out.I32(v);
    out.U32(static_cast<std::uint32_t>(p.bytes.size()));
    out.Bytes(p.bytes);
}

// Null means a failed read, never an absent picture; absence is told by the flag byte that
// ReadOptionalPicture takes first. The image bytes are copied, because Bytes() returns a view into
// the caller's buffer, while the picture is shared and may outlive it.
std::shared_ptr<const Picture> ReadPicture(ByteReader& in)
{
    auto p = std::make_shared<Picture>();
    if (!ReadText(in, p->sourceName) || !ReadText(in, p->serverFile))
        return nullptr;
    p->rotation = in.I32();
    p->mirror = in.I32();
    for (std::int32_t& v : p->viewport)
        v = in.I32();
    const std::uint32_t size = in.U32();
    const auto bytes = in.Bytes(size);
    if (!in.Ok())
        return nullptr;
    p->bytes = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    return p;
}

void WriteOptionalPicture(ByteWriter& out, const std::shared_ptr<const Picture>& p)
{
    out.U8(p ? 1 : 0);
    if (p)
        WritePicture(out, *p);
}

// Returns true with p null when the flag is 0, so callers that need the picture must test p as
// well. A flag above 1 is taken as damage.
bool ReadOptionalPicture(ByteReader& in, std::shared_ptr<const Picture>& p)
{
    p.reset();
    const std::uint8_t present = in.U8();
    if (!in.Ok() || present > 1)
        return false;
    if (!present)
        return true;
    p = ReadPicture(in);
    return p != nullptr;
}


// The photo frame's picture, then the mask's; each may be absent.
void WritePhotoFrame(ByteWriter& out, const PhotoFrame& p)
{
    WriteOptionalPicture(out, p.frame);
    WriteOptionalPicture(out, p.mask);
}

bool ReadPhotoFrame(ByteReader& in, PhotoFrame& p)
{
    return ReadOptionalPicture(in, p.frame) && ReadOptionalPicture(in, p.mask) && in.Ok();
}

void WriteBackground(ByteWriter& out, const FrameBackground& b)
{
    out.I32(b.type);
    out.U32(b.color);
    out.I32(b.gradType);
    out.I32(b.angle);
    out.I32(b.centerX);
    out.I32(b.centerY);
    out.U32(static_cast<std::uint32_t>(b.gradColorPos.size()));
    for (std::size_t i = 0; i < b.gradColorPos.size(); ++i) {
        out.I32(b.gradColorPos[i]);
        // The positions set the number of stops. If there are fewer colours, the missing ones are
        // written as 0, because the reader expects a position and a colour for each stop and would
        // otherwise lose its place.
        out.U32(i < b.gradColorVal.size() ? b.gradColorVal[i] : 0);
    }
    out.U32(b.borderColor);
    out.U32(b.centerColor);
    out.Text(b.imageFileName);
    // One bit for each switch: fitPaper and doPrint alone give 1 + 8 = 9. ReadBackground tests the
    // same bits, so their values must stay as they are.
    out.U8(static_cast<std::uint8_t>((b.fitPaper ? 1 : 0) | (b.borderIsMargin ? 2 : 0) | (b.borderIsRect ? 4 : 0) |
                                     (b.doPrint ? 8 : 0)));
    for (std::int32_t v : b.rect)
        out.I32(v);
    out.I32(b.tileRatio);
    WriteOptionalPicture(out, b.picture);
}

bool ReadBackground(ByteReader& in, FrameBackground& b)
{
    b.type = in.I32();
    b.color = in.U32();
    b.gradType = in.I32();
    b.angle = in.I32();
    b.centerX = in.I32();
    b.centerY = in.I32();
    const std::uint32_t stops = in.U32();
    // The stop count is limited before the loop, which appends without looking at the reader's
    // state; a false count would otherwise fill the lists with zeros.
    if (!in.Ok() || stops > kMaxFrameGradientStops || b.type < 0 || b.type > 4)
        return false;
    b.gradColorPos.clear();
    b.gradColorVal.clear();
    for (std::uint32_t i = 0; i < stops; ++i) {
        b.gradColorPos.push_back(in.I32());
        b.gradColorVal.push_back(in.U32());
    }
    b.borderColor = in.U32();
    b.centerColor = in.U32();
    if (!ReadText(in, b.imageFileName))
        return false;
    const std::uint8_t bits = in.U8();
    b.fitPaper = bits & 1;
    b.borderIsMargin = bits & 2;
    b.borderIsRect = bits & 4;
    b.doPrint = bits & 8;
    for (std::int32_t& v : b.rect)
        v = in.I32();
    b.tileRatio = in.I32();
    return ReadOptionalPicture(in, b.picture) && in.Ok();
}

void WriteLetterPaper(ByteWriter& out, const LetterPaper& p)
{
    out.I32(p.type);
    out.I32(p.lineType);
    out.U32(p.color);
    out.Text(p.imageFileName);
    out.U8(static_cast<std::uint8_t>((p.fitLine ? 1 : 0) | (p.topLine ? 2 : 0) | (p.borderIsMargin ? 4 : 0)));
    out.I32(p.width);
    out.I32(p.position);
    WriteOptionalPicture(out, p.picture);
}

bool ReadLetterPaper(ByteReader& in, LetterPaper& p)
{
    p.type = in.I32();
    p.lineType = in.I32();
    p.color = in.U32();
    // The type is tested for range only here; DecorationUnusable later checks that a PictureLine
    // paper has its picture.
    if (!in.Ok() || p.type < 0 || p.type > 2 || !ReadText(in, p.imageFileName))
        return false;
    const std::uint8_t bits = in.U8();
    p.fitLine = bits & 1;
    p.topLine = bits & 2;
    p.borderIsMargin = bits & 4;
    p.width = in.I32();
    p.position = in.I32();
    return ReadOptionalPicture(in, p.picture) && in.Ok();
}

// Which optional fields of a character format follow, one bit each.
constexpr std::uint32_t kHasColor = 1u << 0;
// The bits also give the order of the values in the file, lowest bit first. WriteFormatRuns and
// ReadFormatRuns must both keep to it, since the values carry no labels of their own.
constexpr std::uint32_t kHasFace = 1u << 1;
constexpr std::uint32_t kHasBold = 1u << 2;
constexpr std::uint32_t kHasItalic = 1u << 3;
constexpr std::uint32_t kHasShadow = 1u << 4;
constexpr std::uint32_t kHasShadowColor = 1u << 5;
constexpr std::uint32_t kHasUnderline = 1u << 6;
constexpr std::uint32_t kHasFill = 1u << 7;
constexpr std::uint32_t kHasFillColor = 1u << 8;
// This bit is itself the value: no bytes follow for it, unlike the others.
constexpr std::uint32_t kTateChuYoko = 1u << 9;
constexpr std::uint32_t kHasRotation = 1u << 10;
// Bits 0 to 10, that is 0x7FF. A new field needs the shift raised here too, or ReadFormatRuns will
// refuse the runs that use it.
constexpr std::uint32_t kKnownFormatBits = (1u << 11) - 1;

// Each run has a fixed head of start, length, size and two scales, then the mask and only the
// values that are set. An optional that holds false still sets its bit and writes a 0 byte, so
// "set to off" and "not set" stay different after loading.
void WriteFormatRuns(ByteWriter& out, bool characterFormat, const FormatRuns& runs)
{
    out.U8(characterFormat ? 1 : 0);
    out.U32(static_cast<std::uint32_t>(runs.size()));
    for (const FormatRun& r : runs) {
        const CharFormat& f = r.format;
        out.U32(static_cast<std::uint32_t>(r.start));
        out.U32(static_cast<std::uint32_t>(r.length));
        out.I32(f.size);
        out.I32(f.scaleAlong);
        out.I32(f.scaleAcross);
        const std::uint32_t bits = (f.color ? kHasColor : 0u) | (f.face ? kHasFace : 0u) | (f.bold ? kHasBold : 0u) |
                                   (f.italic ? kHasItalic : 0) | (f.shadow ? kHasShadow : 0) |
                                   (f.shadowColor ? kHasShadowColor : 0) | (f.underline ? kHasUnderline : 0) |
                                   (f.fill ? kHasFill : 0) | (f.fillColor ? kHasFillColor : 0) |
                                   (f.tateChuYoko ? kTateChuYoko : 0) | (f.rotation ? kHasRotation : 0);
        out.U32(bits);
        if (f.color)
            out.U32(*f.color);
        if (f.face)
            out.Text(*f.face);
        if (f.bold)
            out.U8(*f.bold ? 1 : 0);
        if (f.italic)
            out.U8(*f.italic ? 1 : 0);
        if (f.shadow)
            out.U8(*f.shadow ? 1 : 0);
        if (f.shadowColor)
            out.U32(*f.shadowColor);
        if (f.underline)
            out.I32(*f.underline);
        if (f.fill)
            out.I32(*f.fill);
        if (f.fillColor)
            out.U32(*f.fillColor);
        if (f.rotation)
            out.I32(*f.rotation);
    }
}

// Paragraph formats: a count, then per paragraph a mask of the set fields
// (bit 0 alignment, 1 base position, 2 line spacing, 3 character spacing)
// and their values.
void WriteParagraphFormats(ByteWriter& out, const ParagraphFormats& paragraphs)
{
    out.U32(static_cast<std::uint32_t>(paragraphs.size()));
    for (const ParagraphFormat& p : paragraphs) {
        // The place in this array is the bit number, and ReadParagraphFormats lists the same
        // fields in the same order. With alignment and line spacing set, the mask is 1 + 4 = 5 and
        // two values follow, alignment first.
        const std::optional<std::int32_t>* fields[] = {&p.alignment, &p.basePosition, &p.lineSpacing, &p.charSpacing};
        std::uint32_t mask = 0;
        for (std::uint32_t i = 0; i < 4; ++i)
            mask |= *fields[i] ? 1u << i : 0u;
        out.U32(mask);
        for (const auto* field : fields)
            if (*field)
                out.I32(**field);
    }
}

bool ReadParagraphFormats(ByteReader& in, ParagraphFormats& paragraphs)
{
    const std::uint32_t count = in.U32();
    if (!in.Ok() || count > kMaxFormatRuns)
        return false;
    paragraphs.clear();
    for (std::uint32_t n = 0; n < count && in.Ok(); ++n) {
        ParagraphFormat p;
        std::optional<std::int32_t>* fields[] = {&p.alignment, &p.basePosition, &p.lineSpacing, &p.charSpacing};
        const std::uint32_t mask = in.U32();
        // Only four fields are known. A higher bit would stand for a value of unknown length, so
        // the section is refused rather than read out of step.
        if (!in.Ok() || mask > 0xF)
            return false;
        for (std::uint32_t i = 0; i < 4; ++i)
            if (mask & (1u << i))
                *fields[i] = in.I32();
        paragraphs.push_back(p);
    }
    return in.Ok();
}

// The outputs are changed only once the flag and the count have passed, but a failure inside a run
// leaves the earlier runs in place. ReadArea then drops the whole frame, since text formats do not
// count as decoration.
bool ReadFormatRuns(ByteReader& in, bool& characterFormat, FormatRuns& runs)
{
    const std::uint8_t on = in.U8();
    const std::uint32_t count = in.U32();
    if (!in.Ok() || on > 1 || count > kMaxFormatRuns)
        return false;
    characterFormat = on != 0;
    runs.clear();
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        FormatRun r;
        r.start = in.U32();
        r.length = in.U32();
        CharFormat& f = r.format;
        f.size = in.I32();
        f.scaleAlong = in.I32();
        f.scaleAcross = in.I32();
        const std::uint32_t bits = in.U32();
        // An unknown bit may bring a value whose length is not known here, and everything after it
        // would be misread.
        if (!in.Ok() || (bits & ~kKnownFormatBits))
            return false;
        if (bits & kHasColor)
            f.color = in.U32();
        if (bits & kHasFace) {
            std::u16string face;
            if (!ReadText(in, face))
                return false;
            f.face = std::move(face);
        }
        if (bits & kHasBold)
            f.bold = in.U8() != 0;
        if (bits & kHasItalic)
            f.italic = in.U8() != 0;
        if (bits & kHasShadow)
            f.shadow = in.U8() != 0;
        if (bits & kHasShadowColor)
            f.shadowColor = in.U32();
        if (bits & kHasUnderline)
            f.underline = in.I32();
        if (bits & kHasFill)
            f.fill = in.I32();
        if (bits & kHasFillColor)
            f.fillColor = in.U32();
        f.tateChuYoko = (bits & kTateChuYoko) != 0;
        if (bits & kHasRotation)
            f.rotation = in.I32();
        runs.push_back(std::move(r));
    }
    return in.Ok();
}

// Writes the tag and a zero size, lets fill append the body, then patches the size in. The size
// leaves out the 8 bytes of tag and size: with a tag at 0 and one word as body, at is 4 and the
// end is 12, so 12 - 4 - 4 = 4. Since only offsets into the same writer are used, chunks can be
// nested, as the sections inside an area chunk are.
template <typename Fill>
void Chunk(ByteWriter& out, std::uint32_t tag, Fill fill)
{
    out.U32(tag);
    const std::size_t at = out.Size();
    out.U32(0);
    fill(out);
    out.PatchU32(at, static_cast<std::uint32_t>(out.Size() - at - 4));
}

// The picture state word holds 0-5: the photo frame on or off by the cutout.
constexpr std::int32_t kLastPhotoFrameWord = 5;

// A decoration the frame cannot show as it was saved: a value no dialog
// writes, margins beyond any paper, or a picture it names and does not carry.
bool DecorationUnusable(const AreaState& a)
{
    const PcxAreaRecord& r = a.record;
    if ((r.decorationOn != 0 && r.decorationOn != 1) || r.decorationShape < 0 || r.decorationShape > 5 ||
        r.photoFrameCutout < 0 || r.photoFrameCutout > kLastPhotoFrameWord)
        return true;
    constexpr std::int32_t kMarginLimit = 1000000;
    for (std::int32_t v : {r.margins.left, r.margins.top, r.margins.right, r.margins.bottom})
        if (v < 0 || v > kMarginLimit)
            return true;
    // Only these two background types depend on a carried picture; the others pass without one.
    const bool backgroundPicture =
        a.background.type == FrameBackground::PictureFile || a.background.type == FrameBackground::PictureSample;
    return (backgroundPicture && !a.background.picture) ||
           (a.letterPaper.type == LetterPaper::PictureLine && !a.letterPaper.picture) ||
           (PhotoFrameOn(r.photoFrameCutout) && !a.photoFrame.frame) ||
           (CutoutOf(r.photoFrameCutout) == Cutout::Mask && !a.photoFrame.mask);
}

// The frame as one without decoration: its text, picture and place stay.
bool ClearDecoration(AreaState& a)
{
    PcxAreaRecord& r = a.record;
    // Zeroes the bytes from decorationOn up to, but not including, maskFile, so it relies on the
    // order of the fields in PcxAreaRecord. A field moved into that stretch would be wiped as
    // well. The two texts are emptied through AssignText instead, and a failure there makes
    // ReadArea refuse the frame.
    std::memset(&r.decorationOn, 0,
                offsetof(PcxAreaRecord, maskFile) - offsetof(PcxAreaRecord, decorationOn));
    r.margins = PcxRect{0, 0, 0, 0};
    a.background = FrameBackground{};
    a.letterPaper = LetterPaper{};
    a.photoFrame = PhotoFrame{};
    return AssignText(r.maskFile, std::u16string()) && AssignText(r.photoFrameFile, std::u16string());
}

// A damaged decoration section costs the frame its decoration, not the card
// its frame: undecorated is set when that happened.
bool ReadArea(ByteReader& in, AreaState& area, bool& undecorated)
{
    undecorated = false;
    // The record, the elements, the picture and sampleWhereabouts have no tags and are read by
    // position. Failure in any of them loses the frame, and with it the card, because ReadChunks
    // stops at the first refused chunk.
    if (!ReadFields(in, AreaFields(), &area.record))
        return false;
    const std::uint32_t count = in.U32();
    if (!in.Ok() || count > kMaxAreaElements)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        ElementState e;
        e.kind = in.I32();
        e.index = in.I32();
        if (!ReadText(in, e.text))
            return false;
        for (std::int32_t& v : e.layout)
            v = in.I32();
        area.elements.push_back(std::move(e));
    }
    if (!ReadOptionalPicture(in, area.picture))
        return false;
    area.sampleWhereabouts = in.I32();
    bool decorationDamaged = false;
    // An older area chunk ends right here, so the loop does not run and the optional parts keep
    // their defaults.
    while (in.Ok() && !in.AtEnd()) {
        const std::uint32_t tag = in.U32();
        const std::uint32_t size = in.U32();
        // Takes the section whole and moves past it before it is parsed. Damage inside then sets
        // only the section reader's failed state, and the next section still starts at the right
        // byte. A size beyond the end of the chunk fails the frame.
        const std::span<const std::uint8_t> body = in.Bytes(size);
        ByteReader section(body);
        if (!in.Ok())
            return false;
        bool ok = true;
        // The read stands before the || so that it runs even after an earlier section was damaged,
        // and the flag, once set, stays set. Bytes left over in the section count as damage too.
        if (tag == kBackgroundSection)
            decorationDamaged = !(ReadBackground(section, area.background) && section.AtEnd()) || decorationDamaged;
        else if (tag == kLetterPaperSection)
            decorationDamaged = !(ReadLetterPaper(section, area.letterPaper) && section.AtEnd()) || decorationDamaged;
        else if (tag == kFormatSection)
            ok = ReadFormatRuns(section, area.characterFormat, area.formatRuns) && section.AtEnd();
        else if (tag == kParagraphSection)
            ok = ReadParagraphFormats(section, area.paragraphFormats) && section.AtEnd();
        else if (tag == kPhotoFrameSection)
            decorationDamaged = !(ReadPhotoFrame(section, area.photoFrame) && section.AtEnd()) || decorationDamaged;
        else if (tag == kBehindBackgroundSection) {
            // The section's presence is the flag, so the word must be exactly 1; a stored 0 would
            // contradict it and is refused.
            area.behindBackground = section.U32() == 1;
            ok = area.behindBackground && section.Ok() && section.AtEnd();
        } else if (tag == kObjectStorageSection) {
            // An empty storage is refused, which is why WriteAreaChunk leaves the section out when
            // there are no bytes.
            ok = area.record.areaType == kObjectAreaType && !body.empty() && body.size() <= kMaxObjectStorage;
            if (ok)
                area.objectStorage = std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end());
        }
        if (!ok)
            return false;
    }
    if (!in.Ok())
        return false;
    // Going over a limit may be the decoration's doing, so the frame is first stripped and then
    // measured again by the last line. A frame still over the limit without its decoration is
    // refused.
    if (decorationDamaged || DecorationUnusable(area) || CheckAreaLimits(area) == kCardLimitExceeded) {
        if (!ClearDecoration(area))
            return false;
        undecorated = true;
    }
    return CheckAreaLimits(area) == kOk;
}

// The fixed part must come first, in ReadArea's order; the sections after it are found by tag. A
// section whose content is at its default is left out, and ReadArea then gets the same state from
// a fresh AreaState.
void WriteAreaChunk(ByteWriter& out, const AreaState& state)
{
    Chunk(out, kAreaChunk, [&](ByteWriter& w) {
        WriteFields(w, AreaFields(), &state.record);
        w.U32(static_cast<std::uint32_t>(state.elements.size()));
        for (const ElementState& e : state.elements) {
            w.I32(e.kind);
            w.I32(e.index);
            w.Text(e.text);
            for (std::int32_t v : e.layout)
                w.I32(v);
        }
        WriteOptionalPicture(w, state.picture);
        w.I32(state.sampleWhereabouts);
        // A picture kept while the type is None is written too, so that it is not lost by saving.
        if (state.background.type != FrameBackground::None || state.background.picture)
            Chunk(w, kBackgroundSection, [&](ByteWriter& s) { WriteBackground(s, state.background); });
        if (state.letterPaper.type != LetterPaper::None || state.letterPaper.picture)
            Chunk(w, kLetterPaperSection, [&](ByteWriter& s) { WriteLetterPaper(s, state.letterPaper); });
        if (state.characterFormat || !state.formatRuns.empty())
            Chunk(w, kFormatSection,
                  [&](ByteWriter& s) { WriteFormatRuns(s, state.characterFormat, state.formatRuns); });
        if (!state.paragraphFormats.empty())
            Chunk(w, kParagraphSection, [&](ByteWriter& s) { WriteParagraphFormats(s, state.paragraphFormats); });
        if (state.photoFrame.frame || state.photoFrame.mask)
            Chunk(w, kPhotoFrameSection, [&](ByteWriter& s) { WritePhotoFrame(s, state.photoFrame); });
        if (state.behindBackground)
            Chunk(w, kBehindBackgroundSection, [](ByteWriter& s) { s.U32(1); });
        if (state.objectStorage && !state.objectStorage->empty())
            Chunk(w, kObjectStorageSection, [&](ByteWriter& s) { s.Bytes(*state.objectStorage); });
    });
}

// Reads the chunks up to the closing one, whose CRC covers all before it;
// every other chunk goes to take(tag, body). False for anything malformed or
// refused, or without the closing chunk.
template <typename Take>
bool ReadChunks(std::span<const std::uint8_t> bytes, ByteReader& in, Take&& take)
{
    bool haveEnd = false;
    while (in.Ok() && !in.AtEnd()) {
        // The offset of this chunk's tag, taken before the tag is read; in must therefore run over
        // the same bytes. Both file forms have a 16-byte header, so in a 100-byte file the first
        // chunk sees 84 remaining and starts at 16.
        const std::size_t chunkStart = bytes.size() - in.Remaining();
        const std::uint32_t tag = in.U32();
        const std::uint32_t size = in.U32();
        const auto body = in.Bytes(size);
        if (!in.Ok())
            return false;
        ByteReader sub(body);
        if (tag == kEndChunk) {
            // The CRC covers everything from the magic word up to the closing chunk's tag. The
            // body must be that one word, and nothing may follow the chunk, so data added at the
            // end is refused even when the CRC matches.
            if (sub.U32() != qn::misc::Crc32(bytes.first(chunkStart)) || !sub.AtEnd() || !in.AtEnd())
                return false;
            haveEnd = true;
        } else if (!take(tag, sub)) {
            return false;
        }
    }
    return haveEnd && in.Ok();
}

}  // namespace

namespace {

// The oldest version ParseCard accepts, and the only one whose flap is converted after loading.
constexpr std::uint32_t kFirstCardVersion = 1;

// The first version kept an envelope's page at its card, the flap drawn
// outside it, and named the flap's side as the envelope's sender side sees
// it: the addressee side's left and right were exchanged. The frames move
// beside a left or top flap, where the user left them on the card.
void OpenFirstVersionFlap(LoadedCard& card)
{
    PcxDocumentData& r = card.record;
    // Without a page shift there is no flap to convert, and side and frames stay as read.
    if (FrontPageShift(r) <= 0)
        return;
    constexpr std::int32_t kEnvelopeSenderSide = 4;
    // Exchanges 0 and 2, since 2 - 0 = 2 and 2 - 2 = 0; any other side stays. This has to come
    // before CardOriginOnPage, which is given the corrected record.
    if (r.senderMode != kEnvelopeSenderSide && (r.pageShiftSide == 0 || r.pageShiftSide == 2))
        r.pageShiftSide = 2 - r.pageShiftSide;
    const PageOffset at = CardOriginOnPage(r);
    for (AreaState& area : card.areas) {
        PcxRect& rect = area.record.rect;
        // A rectangle whose left is -1 is not moved. The others shift both edges by the same
        // offset, so the size stays: with at.x 300, left 500 and right 900 become 800 and 1200.
        if (rect.left != -1)
            rect = {rect.left + at.x, rect.top + at.y, rect.right + at.x, rect.bottom + at.y};
    }
}

}  // namespace

// Zeroed as a whole, so that the destructor does not hand indeterminate values to
// FreeDocumentRecord when a parse stops before the document chunk.
LoadedCard::LoadedCard() { std::memset(&record, 0, sizeof record); }

LoadedCard::~LoadedCard() { FreeDocumentRecord(record); }

// Frames are written in the order of AreaAt, and ParseCard appends them in file order, so their
// order survives saving. The origin chunk is left out when there is no path; originalPath then
// keeps its default on loading.
std::vector<std::uint8_t> SerializeCard(const Document& document, std::u16string_view originalPath)
{
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(kMagic);
    out.U32(kCardPayloadVersion);
    // A flags word, written as 0; ParseCard reads past it without using the value.
    out.U32(0);
    Chunk(out, kDocChunk, [&](ByteWriter& w) { WriteFields(w, DocumentFields(), &document.Record()); });
    const DocumentPictures& pictures = document.Pictures();
    Chunk(out, kBackgroundChunk, [&](ByteWriter& w) { WriteOptionalPicture(w, pictures.background); });
    Chunk(out, kUnderlayChunk, [&](ByteWriter& w) {
        w.U8(pictures.underlayVisible ? 1 : 0);
        WriteOptionalPicture(w, pictures.underlay);
    });
    auto& doc = const_cast<Document&>(document);
    for (int i = 0; i < doc.AreaCount(); ++i)
        WriteAreaChunk(out, doc.AreaAt(i)->Capture());
    if (!originalPath.empty())
        Chunk(out, kOriginChunk, [&](ByteWriter& w) { w.Text(originalPath); });
    const std::uint32_t crc = qn::misc::Crc32(bytes);
    Chunk(out, kEndChunk, [&](ByteWriter& w) { w.U32(crc); });
    return bytes;
}

// Fills out while reading, so after kCardFileDamaged it may hold part of a card and must not be
// used as one. Chunks may come in any order before the closing one; exactly one document chunk is
// required.
std::uint32_t ParseCard(std::span<const std::uint8_t> bytes, LoadedCard& out)
{
    ByteReader in(bytes);
    const auto magic = in.Bytes(sizeof kMagic);
    if (!in.Ok() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0)
        return kCardFileDamaged;
    const std::uint32_t version = in.U32();
    in.U32();  // flags
    if (!in.Ok() || version < kFirstCardVersion || version > kCardPayloadVersion)
        return kCardFileDamaged;
    bool haveDoc = false;
    const bool whole = ReadChunks(bytes, in, [&](std::uint32_t tag, ByteReader& sub) {
        if (tag == kDocChunk) {
            // haveDoc is tested first, so a second document chunk is refused before anything is
            // read over the record already filled.
            if (haveDoc || !ReadFields(sub, DocumentFields(), &out.record))
                return false;
            haveDoc = true;
        } else if (tag == kAreaChunk) {
            if (out.areas.size() >= kMaxCardAreas)
                return false;
            AreaState area;
            bool undecorated = false;
            if (!ReadArea(sub, area, undecorated))
                return false;
            // A frame that lost its decoration is still kept; the count lets the caller know how
            // many did.
            out.undecoratedFrames += undecorated ? 1 : 0;
            out.areas.push_back(std::move(area));
        } else if (tag == kBackgroundChunk) {
            if (!ReadOptionalPicture(sub, out.pictures.background))
                return false;
        } else if (tag == kUnderlayChunk) {
            const std::uint8_t visible = sub.U8();
            if (!sub.Ok() || visible > 1 || !ReadOptionalPicture(sub, out.pictures.underlay))
                return false;
            out.pictures.underlayVisible = visible != 0;
        } else if (tag == kOriginChunk) {
            if (!ReadText(sub, out.originalPath))
                return false;
        }
        // Unknown chunks of later versions are skipped.
        return true;
    });
    if (!whole || !haveDoc || (out.record.side != 0 && out.record.side != 1))
        return kCardFileDamaged;
    // Done only after all chunks are read: the conversion needs the record and every frame, and
    // the document chunk need not come before the areas.
    if (version == kFirstCardVersion)
        OpenFirstVersionFlap(out);
    return kOk;
}

// Writes the same area chunks as SerializeCard, so one change to WriteAreaChunk and ReadArea
// serves both forms. In place of the flags word the header holds the side.
std::vector<std::uint8_t> SerializeFrames(std::span<const AreaState> areas, std::int32_t side)
{
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(kFramesMagic);
    out.U32(kFramesPayloadVersion);
    out.I32(side);
    for (const AreaState& area : areas)
        WriteAreaChunk(out, area);
    const std::uint32_t crc = qn::misc::Crc32(bytes);
    Chunk(out, kEndChunk, [&](ByteWriter& w) { w.U32(crc); });
    return bytes;
}

// Unlike a card, only the current frames version is accepted, and on damage out is emptied, so the
// caller never gets part of a set. Chunks other than areas are skipped. No area chunk at all still
// gives kOk with an empty list, provided the closing chunk is right.
std::uint32_t ParseFrames(std::span<const std::uint8_t> bytes, std::vector<AreaState>& out, std::int32_t& side)
{
    out.clear();
    ByteReader in(bytes);
    const auto magic = in.Bytes(sizeof kFramesMagic);
    if (!in.Ok() || std::memcmp(magic.data(), kFramesMagic, sizeof kFramesMagic) != 0)
        return kCardFileDamaged;
    const std::uint32_t version = in.U32();
    side = in.I32();
    if (!in.Ok() || version != kFramesPayloadVersion)
        return kCardFileDamaged;
    const bool whole = ReadChunks(bytes, in, [&](std::uint32_t tag, ByteReader& sub) {
        if (tag != kAreaChunk)
            return true;
        AreaState area;
        bool undecorated = false;
        if (out.size() >= kMaxCardAreas || !ReadArea(sub, area, undecorated))
            return false;
        out.push_back(std::move(area));
        return true;
    });
    if (!whole) {
        out.clear();
        return kCardFileDamaged;
    }
    return kOk;
}

}  // namespace qn::pcx
