#include "filer/FilerEnumSink.h"

#include <memory>

#include "filer/FilerMessages.h"

namespace filer {
namespace {

// Posts a payload; when the window is gone the payload is freed here.
template <class T>
void PostPayload(HWND window, UINT message, WPARAM wParam, std::unique_ptr<T> payload)
{
    if (PostMessageW(window, message, wParam, reinterpret_cast<LPARAM>(payload.get())))
        payload.release();
}

}  // namespace

void CFilerEnumSink::ClearItems(std::uint32_t generation) { PostMessageW(m_window, kMsgClearItems, generation, 0); }

void CFilerEnumSink::ItemBatch(std::uint32_t generation, std::size_t start, std::vector<qn::vda::FilerItemPtr> items)
{
    try {
        auto payload = std::make_unique<ItemBatchPayload>(ItemBatchPayload{start, std::move(items)});
        PostPayload(m_window, kMsgItemBatch, generation, std::move(payload));
    } catch (const std::bad_alloc&) {
        // The batch is lost; the next listing brings it again.
    }
}

void CFilerEnumSink::Status(std::uint32_t generation, qn::vda::FilerStatus status)
{
    try {
        PostPayload(m_window, kMsgStatus, generation, std::make_unique<StatusPayload>(StatusPayload{std::move(status)}));
    } catch (const std::bad_alloc&) {
    }
}

void CFilerEnumSink::ImageList(HIMAGELIST images)
{
    PostMessageW(m_window, kMsgImageList, 0, reinterpret_cast<LPARAM>(images));
}

void CFilerEnumSink::OperationDone(qn::vda::FilerOperation kind, HRESULT result)
{
    PostMessageW(m_window, kMsgOperationDone, static_cast<WPARAM>(kind), static_cast<LPARAM>(result));
}

void CFilerEnumSink::ViewMode(std::uint32_t bits) { PostMessageW(m_window, kMsgViewMode, 0, static_cast<LPARAM>(bits)); }

}  // namespace filer
