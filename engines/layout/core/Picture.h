#pragma once
// A picture kept with the card: the original file bytes and how it is shown.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qn::pcx {

// A picture file's bytes, never changed once read. Copies share one buffer,
// so that a turn, a mirror or a new viewport (a new Picture each, kept by
// undo) never copies a large file again.
class PictureBytes {
public:
    PictureBytes() = default;
    PictureBytes(std::vector<std::uint8_t> bytes);  // NOLINT: a picture is made from the bytes it reads

    const std::uint8_t* data() const { return buffer_ ? buffer_->data() : nullptr; }
    std::size_t size() const { return buffer_ ? buffer_->size() : 0; }
    bool empty() const { return size() == 0; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size(); }
    operator std::span<const std::uint8_t>() const { return {data(), size()}; }

    // The same for copies that share the buffer; null when empty.
    const void* Identity() const { return buffer_.get(); }

    friend bool operator==(const PictureBytes& a, const PictureBytes& b);

private:
    std::shared_ptr<const std::vector<std::uint8_t>> buffer_;
};

// kOk; kFileNotFound when the file is missing, unreadable or larger than a
// picture file may be; else CheckPictureBytes's code. Nothing is kept on failure.
std::uint32_t ReadPictureFile(const std::filesystem::path& path, PictureBytes& out);

struct Picture {
    PictureBytes bytes;
    std::u16string sourceName;   // the file it was read from
    std::u16string serverFile;   // the work copy it is bound to
    std::int32_t rotation = 0;   // degrees, clockwise
    std::int32_t mirror = 0;     // 0 none, 1 left-right, 2 up-down
    std::int32_t viewport[4] = {0, 0, 0, 0};
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Equal when both are absent or both hold equal pictures.
bool SamePicture(const std::shared_ptr<const Picture>& a, const std::shared_ptr<const Picture>& b);

}  // namespace qn::pcx
