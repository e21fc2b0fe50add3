#pragma once
// The user's photo boxes: named collections of pictures kept by path, shared
// by every photo-box browser of the program. One box, "未分類", always
// exists. The store is kept in one file of the user's data folder; a file
// that cannot be read is never half taken: reading it gives nothing and the
// caller starts again from the default box.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qn::iview {

struct PhotoEntry {
    std::u16string path;
    std::int64_t added = 0;  // seconds since 1970, UTC
};

struct PhotoBox {
    std::u16string name;
    std::vector<PhotoEntry> photos;
};

class CPhotoBoxStore {
public:
    static constexpr char16_t kDefaultBox[] = u"未分類";

    CPhotoBoxStore() { EnsureDefaultBox(); }

    const std::vector<PhotoBox>& Boxes() const { return boxes_; }
    // The box of that name, or -1.
    int FindBox(std::u16string_view name) const;
    // The box of that name, made when missing; -1 for an empty name.
    int AddBox(std::u16string_view name);
    // Adds a picture to a box unless the box holds that path already (paths
    // compared with ASCII case folded, as the file system does); true when added.
    bool AddPhoto(int box, std::u16string_view path, std::int64_t added);
    // Takes a picture out of a box (the file stays); true when it was there.
    bool RemovePhoto(int box, std::u16string_view path);

    std::vector<std::uint8_t> Serialize() const;
    // Nothing when the bytes are not a whole, well-formed store.
    static std::optional<CPhotoBoxStore> Parse(std::span<const std::uint8_t> bytes);

private:
    void EnsureDefaultBox();
    std::vector<PhotoBox> boxes_;
};

}  // namespace qn::iview
