/*
 * Converts background and letter paper settings to and from keyed script values. Writing sets one
 * key per field; reading fetches the same keys through BagFields, which remembers the first
 * failure, so the readers can fetch everything in a row and test Ok once at the end. The key names
 * are the contract between the two directions, so a key renamed on one side must be renamed on the
 * other.
 */
#include "card/decoration/core/DecorationRecords.h"

#include <string_view>

#include "runtime/core/SprException.h"

namespace decoration {
namespace {

// The 64-bit parameter takes signed numbers and unsigned colours alike. The cast keeps the low 32
// bits, so colour 0xFFFFFFFF is stored as -1, and the readers' cast to uint32_t brings it back.
void PutInt(CSprData& bag, std::u16string_view key, std::int64_t value) {
    bag.At(key).SetLong(static_cast<std::int32_t>(value));
}

template <typename T, std::size_t N>
void PutList(CSprData& bag, std::u16string_view key, const std::array<T, N>& values, std::int32_t count) {
    CSprData& list = bag.At(key);
    list.MakeAssoc();
    // Keys run from 0. The second test keeps the loop inside the array when count is larger than
    // N; a negative count leaves the list empty.
    for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(N); ++i)
        list.At(i).SetLong(static_cast<std::int32_t>(values[static_cast<std::size_t>(i)]));
}

// Reads one key after another; the first missing key or unreadable value
// spoils the whole read, as a half-read background would be drawn wrongly.
class BagFields {
public:
    // Keeps a reference to the dereferenced value, so the bag must outlive the reader.
    explicit BagFields(const CSprData& bag) : m_bag(bag.Deref()) {}
    bool Ok() const { return m_ok; }

    // After a failure Find returns null, so this and the other getters give their fallback value
    // without reading further.
    std::int32_t Int(std::u16string_view key) { return Convert(Find(key), [](const CSprData* v) { return v->ToInt32(); }, 0); }
    bool Bool(std::u16string_view key) { return Convert(Find(key), [](const CSprData* v) { return v->ToBool(); }, false); }
    std::u16string Text(std::u16string_view key) {
        return Convert(Find(key), [](const CSprData* v) { return v->ToText().Str(); }, std::u16string());
    }
    template <typename T, std::size_t N>
    void List(std::u16string_view key, std::int32_t count, std::array<T, N>& out) {
        // The key must be there even when count is 0.
        const CSprData* list = Find(key);
        if (!list)
            return;
        // A count from the bag that does not fit the array fails the read instead of running past
        // its end. With N = 32, for instance, 33 is refused.
        if (count < 0 || count > static_cast<std::int32_t>(N)) {
            m_ok = false;
            return;
        }
        const CSprData& items = list->Deref();
        for (std::int32_t i = 0; i < count && m_ok; ++i) {
            const CSprData* item = items.Tag() == qn::spr::kTagAssoc ? items.Find(i) : nullptr;
            if (!item)
                m_ok = false;
            else
                out[static_cast<std::size_t>(i)] = static_cast<T>(Convert(item, [](const CSprData* v) { return v->ToInt32(); }, 0));
        }
    }

private:
    const CSprData* Find(std::u16string_view key) {
        const CSprData* value = m_ok && m_bag.Tag() == qn::spr::kTagAssoc ? m_bag.Find(key) : nullptr;
        if (!value)
            m_ok = false;
        return value;
    }
    template <typename F, typename T>
    T Convert(const CSprData* value, F&& read, T failed) {
        // No need to clear m_ok here: whoever passes null has done so already.
        if (!value)
            return failed;
        try {
            return read(value);
        } catch (const CSprException&) {
            // A value that cannot be converted counts like a missing key. Other exceptions pass
            // through to the caller.
            m_ok = false;
            return failed;
        }
    }

    const CSprData& m_bag;
    bool m_ok = true;
};

}  // namespace

// Writes the complete set of keys, including DoPrint and the four Rect values, which are constant
// here and which ReadBackgroundBag does not ask for.
void WriteBackgroundBag(const CFrameBackgroundData& b, bool borderIsMarginAllowed, CSprData& bag) {
    bag.MakeAssoc();
    PutInt(bag, u"type", b.type);
    PutInt(bag, u"color", b.color);
    PutInt(bag, u"GradType", b.gradType);
    PutInt(bag, u"Angle", b.angle);
    PutInt(bag, u"CenterX", b.centerX);
    PutInt(bag, u"CenterY", b.centerY);
    PutInt(bag, u"GradColorCount", b.gradColorCount);
    PutList(bag, u"GradColorPos", b.gradColorPos, b.gradColorCount);
    PutList(bag, u"GradColorVal", b.gradColorVal, b.gradColorCount);
    PutInt(bag, u"BorderColor", b.borderColor);
    PutInt(bag, u"CenterColor", b.centerColor);
    bag.At(u"ImageFileName").SetText(b.imageFileName);
    bag.At(u"FitPaper").SetBool(b.fitPaper);
    // A frame that may not use the margin gets false, even if the setting is on in b.
    bag.At(u"BorderIsMargin").SetBool(borderIsMarginAllowed && b.borderIsMargin);
    bag.At(u"BorderIsRect").SetBool(b.borderIsRect);
    bag.At(u"DoPrint").SetBool(true);
    for (const char16_t* key : {u"RectLeft", u"RectTop", u"RectRight", u"RectBottom"})
        PutInt(bag, key, 0);
    PutInt(bag, u"TileRatio", b.tileRatio);
}

void WriteLetterPaperBag(const CLetterPaperData& p, CSprData& bag) {
    bag.MakeAssoc();
    PutInt(bag, u"type", p.type);
    PutInt(bag, u"LineType", p.lineType);
    PutInt(bag, u"color", p.color);
    bag.At(u"ImageFileName").SetText(p.imageFileName);
    bag.At(u"FitLine").SetBool(p.fitLine);
    PutInt(bag, u"Width", p.width);
    PutInt(bag, u"Position", p.position);
    bag.At(u"TopLine").SetBool(p.topLine);
    bag.At(u"BorderIsMargin").SetBool(p.borderIsMargin);
}

// Fills a local copy and assigns it to out only when every key was read, so a bag without "Angle",
// say, returns false and leaves out unchanged.
bool ReadBackgroundBag(const CSprData& bag, CFrameBackgroundData& out) {
    BagFields in(bag);
    CFrameBackgroundData b;
    b.type = in.Int(u"type");
    b.color = static_cast<std::uint32_t>(in.Int(u"color"));
    b.gradType = in.Int(u"GradType");
    b.angle = in.Int(u"Angle");
    b.centerX = in.Int(u"CenterX");
    b.centerY = in.Int(u"CenterY");
    // Must be read before the two lists, which take their length from it.
    b.gradColorCount = in.Int(u"GradColorCount");
    in.List(u"GradColorPos", b.gradColorCount, b.gradColorPos);
    in.List(u"GradColorVal", b.gradColorCount, b.gradColorVal);
    b.borderColor = static_cast<std::uint32_t>(in.Int(u"BorderColor"));
    b.centerColor = static_cast<std::uint32_t>(in.Int(u"CenterColor"));
    b.imageFileName = in.Text(u"ImageFileName");
    b.fitPaper = in.Bool(u"FitPaper");
    b.borderIsMargin = in.Bool(u"BorderIsMargin");
    b.borderIsRect = in.Bool(u"BorderIsRect");
    b.tileRatio = in.Int(u"TileRatio");
    if (!in.Ok())
        return false;
    out = b;
    return true;
}

// Works like ReadBackgroundBag: all nine keys are required, and out changes only on success.
bool ReadLetterPaperBag(const CSprData& bag, CLetterPaperData& out) {
    BagFields in(bag);
    CLetterPaperData p;
    p.type = in.Int(u"type");
    p.lineType = in.Int(u"LineType");
    p.color = static_cast<std::uint32_t>(in.Int(u"color"));
    p.imageFileName = in.Text(u"ImageFileName");
    p.fitLine = in.Bool(u"FitLine");
    p.width = in.Int(u"Width");
    p.position = in.Int(u"Position");
    p.topLine = in.Bool(u"TopLine");
    p.borderIsMargin = in.Bool(u"BorderIsMargin");
    if (!in.Ok())
        return false;
    out = p;
    return true;
}

}  // namespace decoration
