#include "filer/FileDialogState.h"

#include <vector>

#include "misc/win/Settings.h"

namespace filer {
namespace {

constexpr char kStore[] = "Common";
constexpr char kValue[] = "Dialog";
constexpr std::uint32_t kMaxRecord = 64 * 1024;

std::string KeyPath(const std::string& key) { return "Filer\\" + key; }

}  // namespace

bool LoadFileDialogState(const std::string& key, DialogState& state)
{
    if (key.empty())
        return false;
    const std::uint32_t store = qn::misc::OpenUserStore(kStore, 0);
    if (!store)
        return false;
    std::vector<std::uint8_t> bytes(kMaxRecord);
    std::uint32_t size = kMaxRecord;
    const bool read = qn::misc::GetUserBinary(store, KeyPath(key).c_str(), kValue, bytes.data(), &size) == 0;
    qn::misc::CloseUser(store);
    return read && size <= kMaxRecord && ReadDialogState(bytes.data(), size, kStateAll, state);
}

bool StoreFileDialogState(const std::string& key, const DialogState& state)
{
    if (key.empty())
        return false;
    const std::uint32_t store = qn::misc::OpenUserStore(kStore, qn::misc::kStoreOpenCreate);
    if (!store)
        return false;
    const std::vector<std::uint8_t> bytes = WriteDialogState(state);
    const bool written = qn::misc::SetUserBinary(store, KeyPath(key).c_str(), kValue, bytes.data(),
                                                 std::uint32_t(bytes.size())) == 0;
    qn::misc::CloseUser(store);
    return written;
}

}  // namespace filer
