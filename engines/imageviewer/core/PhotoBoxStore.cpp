#include "imageviewer/core/PhotoBoxStore.h"

#include <string>

#include "imageviewer/core/ViewerItems.h"
#include "misc/core/ByteStream.h"

namespace qn::iview {

namespace {

constexpr std::uint32_t kStoreMagic = 0x42504E51;  // "QNPB"
constexpr std::uint32_t kStoreVersion = 1;
// Box names are short; paths are at most a long Windows path.
constexpr std::size_t kMaxBoxName = 260;
constexpr std::size_t kMaxPhotoPath = 32767;

}  // namespace

void CPhotoBoxStore::EnsureDefaultBox()
{
    if (FindBox(kDefaultBox) < 0)
        boxes_.insert(boxes_.begin(), PhotoBox{kDefaultBox, {}});
}

int CPhotoBoxStore::FindBox(std::u16string_view name) const
{
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int CPhotoBoxStore::AddBox(std::u16string_view name)
{
    if (name.empty() || name.size() > kMaxBoxName)
        return -1;
    if (const int found = FindBox(name); found >= 0)
        return found;
    boxes_.push_back(PhotoBox{std::u16string(name), {}});
    return static_cast<int>(boxes_.size()) - 1;
}

bool CPhotoBoxStore::AddPhoto(int box, std::u16string_view path, std::int64_t added)
{
    if (box < 0 || box >= static_cast<int>(boxes_.size()) || path.empty() || path.size() > kMaxPhotoPath)
        return false;
    auto& photos = boxes_[static_cast<std::size_t>(box)].photos;
    for (const PhotoEntry& photo : photos)
        if (CompareViewerNames(photo.path, path) == 0)
            return false;
    photos.push_back(PhotoEntry{std::u16string(path), added});
    return true;
}

bool CPhotoBoxStore::RemovePhoto(int box, std::u16string_view path)
{
    if (box < 0 || box >= static_cast<int>(boxes_.size()))
        return false;
    auto& photos = boxes_[static_cast<std::size_t>(box)].photos;
    for (auto it = photos.begin(); it != photos.end(); ++it)
        if (CompareViewerNames(it->path, path) == 0) {
            photos.erase(it);
            return true;
        }
    return false;
}

std::u16string CPhotoBoxStore::TrimBoxName(std::u16string_view entered)
{
    constexpr std::u16string_view kBlanks = u" \t\u3000";
    const std::size_t first = entered.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos)
        return {};
    return std::u16string(entered.substr(first, entered.find_last_not_of(kBlanks) - first + 1));
}

BoxChange CPhotoBoxStore::CheckBoxName(std::u16string_view name, int except) const
{
    if (name.empty())
        return BoxChange::kEmptyName;
    if (name.size() > kMaxBoxName)
        return BoxChange::kBadName;
    for (const char16_t c : name)
        if (c < 0x20 || c == 0x7F)
            return BoxChange::kBadName;
    const int found = FindBox(name);
    return found >= 0 && found != except ? BoxChange::kNameTaken : BoxChange::kDone;
}

BoxChange CPhotoBoxStore::MakeBox(std::u16string_view entered, int* made)
{
    const std::u16string name = TrimBoxName(entered);
    if (const BoxChange check = CheckBoxName(name); check != BoxChange::kDone)
        return check;
    boxes_.push_back(PhotoBox{name, {}});
    if (made)
        *made = static_cast<int>(boxes_.size()) - 1;
    return BoxChange::kDone;
}

BoxChange CPhotoBoxStore::RenameBox(int box, std::u16string_view entered)
{
    if (box < 0 || box >= static_cast<int>(boxes_.size()))
        return BoxChange::kNoSuchBox;
    if (boxes_[static_cast<std::size_t>(box)].name == kDefaultBox)
        return BoxChange::kDefaultBox;
    const std::u16string name = TrimBoxName(entered);
    if (const BoxChange check = CheckBoxName(name, box); check != BoxChange::kDone)
        return check;
    boxes_[static_cast<std::size_t>(box)].name = name;
    return BoxChange::kDone;
}

BoxChange CPhotoBoxStore::RemoveBox(int box, int* moved)
{
    if (moved)
        *moved = 0;
    if (box < 0 || box >= static_cast<int>(boxes_.size()))
        return BoxChange::kNoSuchBox;
    if (boxes_[static_cast<std::size_t>(box)].name == kDefaultBox)
        return BoxChange::kDefaultBox;
    const std::vector<PhotoEntry> photos = std::move(boxes_[static_cast<std::size_t>(box)].photos);
    boxes_.erase(boxes_.begin() + box);
    const int unsorted = FindBox(kDefaultBox);
    for (const PhotoEntry& photo : photos)
        if (AddPhoto(unsorted, photo.path, photo.added) && moved)
            ++*moved;
    return BoxChange::kDone;
}

std::u16string CPhotoBoxStore::UnusedBoxName() const
{
    const std::u16string base = u"新しい分類箱";
    std::u16string name = base;
    for (int n = 2; FindBox(name) >= 0; ++n) {
        name = base;
        for (const char c : std::to_string(n))
            name += static_cast<char16_t>(c);
    }
    return name;
}

std::vector<std::uint8_t> CPhotoBoxStore::Serialize() const
{
    std::vector<std::uint8_t> bytes;
    misc::ByteWriter w(bytes);
    w.U32(kStoreMagic);
    w.U32(kStoreVersion);
    w.U32(static_cast<std::uint32_t>(boxes_.size()));
    for (const PhotoBox& box : boxes_) {
        w.Text(box.name);
        w.U32(static_cast<std::uint32_t>(box.photos.size()));
        for (const PhotoEntry& photo : box.photos) {
            w.U64(static_cast<std::uint64_t>(photo.added));
            w.Text(photo.path);
        }
    }
    return bytes;
}

std::optional<CPhotoBoxStore> CPhotoBoxStore::Parse(std::span<const std::uint8_t> bytes)
{
    misc::ByteReader r(bytes);
    if (r.U32() != kStoreMagic || r.U32() != kStoreVersion || !r.Ok())
        return std::nullopt;
    CPhotoBoxStore store;
    store.boxes_.clear();
    const std::uint32_t boxCount = r.U32();
    // Each box takes at least 8 bytes: a count that the bytes cannot hold is damage.
    if (!r.Ok() || boxCount > r.Remaining() / 8)
        return std::nullopt;
    for (std::uint32_t b = 0; b < boxCount; ++b) {
        PhotoBox box;
        if (!r.Text(box.name, kMaxBoxName) || box.name.empty() || store.FindBox(box.name) >= 0)
            return std::nullopt;
        const std::uint32_t photoCount = r.U32();
        if (!r.Ok() || photoCount > r.Remaining() / 12)
            return std::nullopt;
        for (std::uint32_t p = 0; p < photoCount; ++p) {
            PhotoEntry photo;
            photo.added = static_cast<std::int64_t>(r.U64());
            if (!r.Text(photo.path, kMaxPhotoPath) || photo.path.empty())
                return std::nullopt;
            box.photos.push_back(std::move(photo));
        }
        store.boxes_.push_back(std::move(box));
    }
    if (!r.Ok() || !r.AtEnd())
        return std::nullopt;
    store.EnsureDefaultBox();
    return store;
}

}  // namespace qn::iview
