#include "addressbook/api/AdlViewSupport.h"

#include "addressbook/core/TextMatch.h"

namespace qn::adl::api {

int IntAt(const CSprData& list, std::int32_t key, int fallback)
{
    const CSprData* e = Element(list, key);
    return e && !e->Deref().IsNil() ? e->Deref().ToInt32() : fallback;
}

std::u16string TextAt(const CSprData& list, std::int32_t key)
{
    const CSprData* e = Element(list, key);
    if (!e || e->Deref().IsNil()) return {};
    const Value v = FromSpr(*e);
    return v.type == Value::Type::Text ? v.text : std::u16string(e->Deref().ToText().Str());
}

bool EmptyAt(const CSprData& list, std::int32_t key)
{
    const CSprData* e = Element(list, key);
    return !e || e->Deref().IsNil();
}

unsigned FoldOptions(int useOptions, const CSprData& options)
{
    if (useOptions != 1) return 0;
    unsigned fold = 0;
    if (IntAt(options, 12) == 1) fold |= kFoldCase;
    if (IntAt(options, 13) == 1) fold |= kFoldWidth;
    if (IntAt(options, 14) == 1) fold |= kFoldKana;
    return fold;
}

}  // namespace qn::adl::api
