#include "filer/core/SaveTypeList.h"

#include "viewsupport/core/DocClassRegistry.h"

namespace filer {

std::vector<SaveTypeEntry> BuildSaveTypeList(std::u16string_view kind)
{
    std::vector<SaveTypeEntry> list;
    for (const std::u16string& type : qn::vda::GetTypeList(kind, qn::vda::TypeListQuery::Open)) {
        const qn::vda::DocTypeEntry* entry = qn::vda::FindDocType(type);
        if (!entry)
            continue;
        list.push_back({std::u16string(entry->description), std::u16string(entry->patterns),
                        qn::vda::GetTypeInfo(type, kind, qn::vda::TypeInfoKind::SaveExtension).value_or(u""), type});
    }
    return list;
}

}  // namespace filer
