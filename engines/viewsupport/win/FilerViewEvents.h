#pragma once
// What the folder view reports. The view calls these on its worker thread;
// an implementation does no more than hand the report to its own thread.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "viewsupport/win/FilerRecords.h"

namespace qn::vda {

class IFilerViewEvents {
public:
    virtual ~IFilerViewEvents() = default;
    // A new listing of generation starts: forget the items held.
    virtual void ClearItems(std::uint32_t generation) = 0;
    // items take the places start, start + 1, ... of the listing.
    virtual void ItemBatch(std::uint32_t generation, std::size_t start, std::vector<FilerItemPtr> items) = 0;
    virtual void Status(std::uint32_t generation, FilerStatus status) = 0;
    virtual void ImageList(HIMAGELIST images) = 0;
    // result is an HRESULT: below 0 the operation failed.
    virtual void OperationDone(FilerOperation kind, HRESULT result) = 0;
    // The view shows another way, or the folder tree is shown or hidden:
    // bits & 0xF the mode (FilerViewMode), bits & 0xF0 kTreeHidden or kTreeShown.
    // An observer that shows no list has nothing to do.
    virtual void ViewMode(std::uint32_t /*bits*/) {}
};

}  // namespace qn::vda
