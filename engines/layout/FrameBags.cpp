/*
 * Copies frame backgrounds and letter papers to and from keyed run-time values. Writing turns the
 * target into a keyed array and inserts one entry per field, with the gradient stops as nested
 * lists keyed by number. Reading fills a working copy through a reader that remembers its first
 * failure, so the fields are read in a row and success is tested once at the end. Only then does
 * the copy replace the caller's record, which is why a refused bag changes nothing.
 */
#include "layout/FrameBags.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

namespace qn::pcx::api {
namespace {

using spr::Key;

constexpr std::size_t kMaxListValues = 100;

// Folds ASCII letters only, which also keeps the comparison independent of the locale.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameKey(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

const CSprData* Member(const CSprData& bag, std::u16string_view name)
{
    const CSprData& v = bag.Deref();
    if (v.Tag() != spr::kTagAssoc || !v.u.assoc)
        return nullptr;
    const spr::Assoc& a = *v.u.assoc;
    // The exact spelling goes first, so a bag holding both "Type" and "type" gives the one asked
    // for. Failing that, the scan takes the first name in bag order that differs only in case;
    // number keys are passed over.
    if (const CSprData* exact = a.Find(Key::Name(name)))
        return exact;
    for (std::size_t i = 0; i < a.Size(); ++i)
        if (a.KeyAt(i).isName && SameKey(a.KeyAt(i).name, name))
            return &a.ValueAt(i);
    return nullptr;
}

// Reads go through the run time's conversions, which raise on a value of the
// wrong kind; a raise or a missing key ends the whole read.
class BagReader {
public:
    // Only a reference is kept, so the bag has to outlive the reader.
    explicit BagReader(const CSprData& bag) : bag_(bag) {}
    bool Ok() const { return ok_; }

    std::int32_t Int(std::u16string_view name)
    {
        const CSprData* v = Find(name);
        return v ? Convert([&] { return spr::ToInt32(v); }, 0) : 0;
    }
    bool Bool(std::u16string_view name)
    {
        const CSprData* v = Find(name);
        return v ? Convert([&] { return spr::ToBool(v) != 0; }, false) : false;
    }
    std::u16string Text(std::u16string_view name)
    {
        const CSprData* v = Find(name);
        return v ? Convert([&] { return v->ToText().Str(); }, std::u16string()) : std::u16string();
    }
    // count values of a list keyed 0 .. count - 1.
    template <typename T>
    std::vector<T> List(std::u16string_view name, std::int32_t count)
    {
        std::vector<T> out;
        const CSprData* list = Find(name);
        if (!list)
            return out;
        // The count comes from the bag itself, so it is bounded before the loop: -1 or 101 fails
        // the whole read. A count of 0 needs only the list's key to be there.
        if (count < 0 || static_cast<std::size_t>(count) > kMaxListValues) {
            ok_ = false;
            return out;
        }
        const CSprData& l = list->Deref();
        for (std::int32_t i = 0; i < count && ok_; ++i) {
            const CSprData* item = nullptr;
            if (l.Tag() == spr::kTagAssoc && l.u.assoc)
                item = l.u.assoc->Find(Key::Int(i));
            // A gap fails the read rather than shortening the list: count 3 with only keys 0 and 1
            // stops at i = 2.
            if (!item) {
                ok_ = false;
                break;
            }
            out.push_back(static_cast<T>(Convert([&] { return spr::ToInt32(item); }, 0)));
        }
        return out;
    }

private:
    const CSprData* Find(std::u16string_view name)
    {
        // After one failure nothing more is looked up, and each later read returns its zero, false
        // or empty default. Those defaults mean nothing until Ok() has been tested.
        const CSprData* v = ok_ ? Member(bag_, name) : nullptr;
        if (!v)
            ok_ = false;
        return v;
    }
    template <typename F, typename T>
    T Convert(F&& f, T failed)
    {
        // Only the run time's own exception becomes a failed read; anything else passes on to the
        // caller.
        try {
            return f();
        } catch (const CSprException&) {
            ok_ = false;
            return failed;
        }
    }

    const CSprData& bag_;
    bool ok_ = true;
};

// Makes the bag a keyed array on construction and holds a reference into it, so the bag must
// outlive the writer and not be given another value meanwhile.
class BagWriter {
public:
    explicit BagWriter(CSprData& bag) : assoc_(bag.MakeAssoc()) {}
    // The 64-bit parameter takes signed fields and unsigned colours alike. Only 32 bits are
    // stored: the colour 0xFFFFFFFF goes in as -1, and the cast to unsigned on reading restores
    // it.
    void Int(std::u16string_view name, std::int64_t v) { Slot(name).SetLong(static_cast<std::int32_t>(v)); }
    void Bool(std::u16string_view name, bool v) { Slot(name).SetBool(v); }
    void Text(std::u16string_view name, std::u16string_view v) { Slot(name).SetText(v); }
    template <typename T>
    void List(std::u16string_view name, const std::vector<T>& values, std::size_t count)
    {
        spr::Assoc& list = Slot(name).MakeAssoc();
        // Places past the end of values are filled with 0, so the list has exactly the keys 0 to
        // count - 1.
        for (std::size_t i = 0; i < count; ++i)
            list.Insert(Key::Int(static_cast<std::int32_t>(i)))
                .SetLong(i < values.size() ? static_cast<std::int32_t>(values[i]) : 0);
    }

private:
    CSprData& Slot(std::u16string_view name) { return assoc_.Insert(Key::Name(name)); }
    spr::Assoc& assoc_;
};

}  // namespace

void BackgroundToBag(const FrameBackground& b, CSprData& bag)
{
    BagWriter w(bag);
    // The shorter list decides: 3 positions with 2 colours write 2 of each, so both lists agree
    // with the GradColorCount that the reader goes by.
    const std::size_t count = std::min(b.gradColorPos.size(), b.gradColorVal.size());
    w.Int(u"type", b.type);
    w.Int(u"color", b.color);
    w.Int(u"GradType", b.gradType);
    w.Int(u"Angle", b.angle);
    w.Int(u"CenterX", b.centerX);
    w.Int(u"CenterY", b.centerY);
    w.Int(u"GradColorCount", static_cast<std::int64_t>(count));
    w.List(u"GradColorPos", b.gradColorPos, count);
    w.List(u"GradColorVal", b.gradColorVal, count);
    w.Int(u"BorderColor", b.borderColor);
    w.Int(u"CenterColor", b.centerColor);
    w.Text(u"ImageFileName", b.imageFileName);
    w.Bool(u"FitPaper", b.fitPaper);
    w.Bool(u"BorderIsMargin", b.borderIsMargin);
    w.Bool(u"BorderIsRect", b.borderIsRect);
    w.Bool(u"DoPrint", b.doPrint);
    w.Int(u"RectLeft", b.rect[0]);
    w.Int(u"RectTop", b.rect[1]);
    w.Int(u"RectRight", b.rect[2]);
    w.Int(u"RectBottom", b.rect[3]);
    w.Int(u"TileRatio", b.tileRatio);
}

void LetterPaperToBag(const LetterPaper& p, CSprData& bag)
{
    BagWriter w(bag);
    w.Int(u"type", p.type);
    w.Int(u"LineType", p.lineType);
    w.Int(u"color", p.color);
    w.Text(u"ImageFileName", p.imageFileName);
    w.Bool(u"FitLine", p.fitLine);
    w.Int(u"Width", p.width);
    w.Int(u"Position", p.position);
    w.Bool(u"TopLine", p.topLine);
    w.Bool(u"BorderIsMargin", p.borderIsMargin);
}

bool BackgroundFromBag(const CSprData& bag, FrameBackground& out)
{
    BagReader r(bag);
    // Starting from the caller's record keeps the fields that have no key in the bag.
    FrameBackground b = out;
    b.type = r.Int(u"type");
    b.color = static_cast<std::uint32_t>(r.Int(u"color"));
    b.gradType = r.Int(u"GradType");
    b.angle = r.Int(u"Angle");
    b.centerX = r.Int(u"CenterX");
    b.centerY = r.Int(u"CenterY");
    // Read ahead of the lists because it says how many values each must have; if it fails, both
    // come back empty.
    const std::int32_t count = r.Int(u"GradColorCount");
    b.gradColorPos = r.List<std::int32_t>(u"GradColorPos", count);
    b.gradColorVal = r.List<std::uint32_t>(u"GradColorVal", count);
    b.borderColor = static_cast<std::uint32_t>(r.Int(u"BorderColor"));
    b.centerColor = static_cast<std::uint32_t>(r.Int(u"CenterColor"));
    b.imageFileName = r.Text(u"ImageFileName");
    b.fitPaper = r.Bool(u"FitPaper");
    b.borderIsMargin = r.Bool(u"BorderIsMargin");
    b.borderIsRect = r.Bool(u"BorderIsRect");
    b.tileRatio = r.Int(u"TileRatio");
    // One test covers all the reads above; a type outside the known range is refused even when
    // every key was there.
    if (!r.Ok() || b.type < FrameBackground::None || b.type > FrameBackground::PictureSample)
        return false;
    // Keys the program writes but never reads back: taken when present.
    if (Member(bag, u"DoPrint"))
        b.doPrint = BagReader(bag).Bool(u"DoPrint");
    // Each edge gets a reader of its own because a failure sticks: without RectTop the old top
    // edge stays, and RectRight is still taken.
    const char16_t* rectKeys[] = {u"RectLeft", u"RectTop", u"RectRight", u"RectBottom"};
    for (int i = 0; i < 4; ++i) {
        BagReader optional(bag);
        const std::int32_t v = optional.Int(rectKeys[i]);
        if (optional.Ok())
            b.rect[i] = v;
    }
    out = std::move(b);
    return true;
}

bool LetterPaperFromBag(const CSprData& bag, LetterPaper& out)
{
    BagReader r(bag);
    LetterPaper p = out;
    p.type = r.Int(u"type");
    p.lineType = r.Int(u"LineType");
    p.color = static_cast<std::uint32_t>(r.Int(u"color"));
    p.imageFileName = r.Text(u"ImageFileName");
    p.fitLine = r.Bool(u"FitLine");
    p.width = r.Int(u"Width");
    p.position = r.Int(u"Position");
    p.topLine = r.Bool(u"TopLine");
    p.borderIsMargin = r.Bool(u"BorderIsMargin");
    // Unlike the background, letter paper has no optional keys: a single missing one refuses the
    // bag.
    if (!r.Ok() || p.type < LetterPaper::None || p.type > LetterPaper::PictureLine)
        return false;
    out = std::move(p);
    return true;
}

}  // namespace qn::pcx::api
