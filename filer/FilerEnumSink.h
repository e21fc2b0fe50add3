#pragma once
// The folder view's events, turned into messages posted to the listing
// window: the sink runs on the view's worker thread and does nothing else.
#include <windows.h>

#include "viewsupport/win/FilerViewEvents.h"

namespace filer {

struct ItemBatchPayload {
    std::size_t start = 0;
    std::vector<qn::vda::FilerItemPtr> items;
};

struct StatusPayload {
    qn::vda::FilerStatus status;
};

class CFilerEnumSink final : public qn::vda::IFilerViewEvents {
public:
    explicit CFilerEnumSink(HWND window) : m_window(window) {}

    void ClearItems(std::uint32_t generation) override;
    void ItemBatch(std::uint32_t generation, std::size_t start, std::vector<qn::vda::FilerItemPtr> items) override;
    void Status(std::uint32_t generation, qn::vda::FilerStatus status) override;
    void ImageList(HIMAGELIST images) override;
    void OperationDone(qn::vda::FilerOperation kind, HRESULT result) override;
    void ViewMode(std::uint32_t bits) override;

private:
    HWND m_window;
};

}  // namespace filer
