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

// What a change of the boxes came to.
enum class BoxChange {
    kDone,
    kNoSuchBox,
    kDefaultBox,  // 未分類 keeps its name and cannot go
    kEmptyName,   // nothing left once the blanks around it are cut
    kBadName,     // a control character, or longer than a box name may be
    kNameTaken,   // another box has that name: boxes are never merged by a name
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

    // The name a user's entry stands for: the half- and full-width blanks
    // around it cut.
    static std::u16string TrimBoxName(std::u16string_view entered);
    // Whether a box could be made or renamed to this (trimmed) name; `except`
    // is the box being renamed, whose own name is no clash.
    BoxChange CheckBoxName(std::u16string_view name, int except = -1) const;
    // A new box of a name no box has yet; its index in `made`.
    BoxChange MakeBox(std::u16string_view entered, int* made = nullptr);
    BoxChange RenameBox(int box, std::u16string_view entered);
    // Removes a box; its pictures go to 未分類 (those it holds already stay
    // once), so no picture is lost with the box. `moved`: how many went.
    BoxChange RemoveBox(int box, int* moved = nullptr);
    // "新しい分類箱", or with the first number that makes it unused.
    std::u16string UnusedBoxName() const;

    std::vector<std::uint8_t> Serialize() const;
    // Nothing when the bytes are not a whole, well-formed store.
    static std::optional<CPhotoBoxStore> Parse(std::span<const std::uint8_t> bytes);

private:
    void EnsureDefaultBox();
    std::vector<PhotoBox> boxes_;
};

}  // namespace qn::iview
