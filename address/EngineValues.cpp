#include "address/EngineValues.h"

#include "runtime/core/SprArray.h"

namespace {

const CSprData* At(const CSprData& list, std::int32_t key)
{
    if (key == 0)
        return &list.Deref();
    const CSprData* e = qn::spr::GetElement(&list.Deref(), qn::spr::Key::Int(key));
    return e && !e->Deref().IsNil() ? &e->Deref() : nullptr;
}

}  // namespace

int IntOf(const CSprData& list, std::int32_t key, int fallback)
{
    const CSprData* e = At(list, key);
    return e && !e->IsNil() ? e->ToInt32() : fallback;
}

std::u16string TextOf(const CSprData& list, std::int32_t key)
{
    const CSprData* e = At(list, key);
    return e && !e->IsNil() ? e->ToText().Str() : std::u16string();
}

std::vector<std::u16string> TextsOf(const CSprData& list)
{
    std::vector<std::u16string> texts;
    const std::int32_t n = qn::spr::Count(&list.Deref());
    for (std::int32_t i = 1; i <= n; ++i)
        texts.push_back(TextOf(list, i));
    return texts;
}
