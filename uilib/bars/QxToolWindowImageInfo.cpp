// The queries that tell a client what a button's picture was made from, so
// that it can set the same picture on another bar.
#include <cstring>

#include "uilib/bars/QxToolWindow.h"

LRESULT CQxToolWindow::GetImageInfo(WPARAM button, ToolButtonImageInfo* info) const
{
    const CQxToolItem* item = Button(button);
    if (!item || !info || item->imageNames.empty())
        return 0;
    const auto sets = static_cast<INT_PTR>(item->imageNames.size());
    if (info->count != 0 && (info->count < sets || !info->sources))
        return 0;
    info->hasStrip = item->stripIndex >= 0 ? TRUE : FALSE;
    info->imageIndex = item->stripIndex;
    for (INT_PTR i = 0; i < (info->count != 0 ? sets : 0); ++i) {
        const ToolResourceName& name = item->imageNames[static_cast<size_t>(i)];
        info->sources[i] = name.id ? ToolImageSource{1, name.id, 0}
                                   : ToolImageSource{0, 0, static_cast<int>(name.name.size())};
    }
    return 1;
}

LRESULT CQxToolWindow::GetImageSizes(WPARAM button, SIZE* sizes) const
{
    const CQxToolItem* item = Button(button);
    if (!item || !sizes || item->stripIndex < 0 || item->stripSizes.empty())
        return 0;
    std::memcpy(sizes, item->stripSizes.data(), item->stripSizes.size() * sizeof(SIZE));
    return 1;
}

LRESULT CQxToolWindow::GetImageName(WPARAM button, const ToolImageNameRequest* request) const
{
    const CQxToolItem* item = Button(button);
    if (!item || !request || !request->buffer || request->set < 0 ||
        request->set >= static_cast<int>(item->imageNames.size()))
        return -1;
    const ToolResourceName& name = item->imageNames[static_cast<size_t>(request->set)];
    if (name.id)
        return -1;
    std::memcpy(request->buffer, name.name.c_str(), name.name.size() + 1);
    return static_cast<LRESULT>(name.name.size());
}
