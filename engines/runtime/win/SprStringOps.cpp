#include "runtime/win/SprStringOps.h"

#include "misc/core/Text.h"
#include "runtime/core/SprArray.h"

void SetSprStringText(CSprString& s, const char16_t* text) {
    if (!text || !*text) {
        s.Release();
        return;
    }
    s.Adopt(DupSprText(text));
}

qn::spr::TextBuf* DupSprText(const char16_t* text) {
    const int length = qn::misc::WideLength(text);
    return qn::spr::MakeTextBuf(std::u16string_view(text ? text : u"", static_cast<std::size_t>(length)));
}

void CopySprString(CSprString& dst, const CSprString& src) { dst.CopyFrom(src); }

void SprDataToString(const CSprData& v, CSprString& s) {
    if (v.Tag() == qn::spr::kTagString) {
        s.Adopt(qn::spr::MakeTextBuf(v.TextView()));
        return;
    }
    qn::spr::ToText(&v, &s);
}

namespace {

// The value as it is stored: a caller reference becomes an owned copy first.
int StoreInto(CSprData* element, const CSprData& value) {
    // Copy first: a caller reference becomes owned data, and a value that
    // lives inside the element survives the release below.
    CSprData resolved(value);
    if (element->IsOwned()) {
        qn::spr::ReleaseValue(element);
    }
    return qn::spr::CopyInto(element, &resolved);
}

}  // namespace

int SetSprListItem(CSprData& list, std::int32_t index, const CSprData& value) {
    return StoreInto(qn::spr::ElementByIndex(&list, index), value);
}

int SetSprRecordItem(CSprData& record, const qn::spr::TextBuf* key, const CSprData& value) {
    return StoreInto(qn::spr::ElementByKey(&record, key), value);
}
