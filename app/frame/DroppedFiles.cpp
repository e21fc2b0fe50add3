/*
 * Turns the bytes of a drop into file names, finds a file's kind from its document class and
 * passes the files in order to the targets. No kind is remembered: ClassifyDroppedFile opens the
 * file on every call, so OpenDroppedFileList reads a file once for its card check and again inside
 * OpenDroppedFile.
 */
#include "app/frame/DroppedFiles.h"

#include <cstring>

#include "misc/core/ByteStream.h"
#include "misc/core/Cp932.h"
#include "viewsupport/core/DocClassRegistry.h"
#include "viewsupport/core/DocContainer.h"

namespace {

constexpr std::size_t kHeaderSize = 20;  // offset, point (2 words), non-client flag, wide flag
constexpr std::size_t kMaxPath = 260;

// Takes four bytes, lowest first: 14 00 00 00 (hex) gives 20. There is no bounds check here, so
// the caller must have at + 4 bytes in the record.
std::uint32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

std::vector<std::u16string> ParseDropFileList(std::span<const std::uint8_t> record) {
    std::vector<std::u16string> names;
    if (record.size() < kHeaderSize)
        return names;
    const std::size_t offset = ReadWord(record, 0);
    const bool wide = ReadWord(record, 16) != 0;
    // An offset below 20 would read the header as names. One equal to the record's size passes and
    // gives an empty list, as the first name never ends.
    if (offset < kHeaderSize || offset > record.size())
        return names;
    // Names of one or two bytes a unit, each ended by a zero unit; an empty
    // name ends the list, a name cut by the end of the record is dropped.
    const std::size_t unit = wide ? 2 : 1;
    std::size_t at = offset;
    for (;;) {
        std::string bytes;
        bool ended = false;
        while (at + unit <= record.size()) {
            // A wide unit ends the name only when both bytes are zero, since "A" is 41 00. The
            // loop condition has already made sure that the second byte exists.
            const bool zero = record[at] == 0 && (unit == 1 || record[at + 1] == 0);
            if (zero) {
                at += unit;
                ended = true;
                break;
            }
            bytes.append(reinterpret_cast<const char*>(&record[at]), unit);
            at += unit;
        }
        if (!ended || bytes.empty())
            break;
        // The limit counts units, not bytes: a wide name of 520 bytes is 260 units and stays. A
        // longer one is skipped and reading goes on with the next name.
        if (bytes.size() / unit > kMaxPath)
            continue;
        if (wide) {
            std::u16string name(bytes.size() / 2, u'\0');
            for (std::size_t i = 0; i < name.size(); ++i)
                name[i] = static_cast<char16_t>(
                    qn::misc::ReadLe16(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2 * i));
            names.push_back(std::move(name));
        } else {
            names.push_back(qn::misc::Cp932ToUtf16(bytes));
        }
    }
    return names;
}

DroppedFileKind ClassifyDroppedFile(const std::filesystem::path& path) {
    qn::vda::ContainerReader reader;
    if (reader.OpenFile(path) != qn::vda::ContainerError::Ok)
        return DroppedFileKind::None;
    const std::u16string& cls = reader.DocumentClass();
    // The card test comes first, so a class that both kinds accept counts as a card.
    if (qn::vda::IsClassAccepted(u"PostCardV3.0Load", cls))
        return DroppedFileKind::Card;
    if (qn::vda::IsClassAccepted(u"AddressV4.0Load", cls))
        return DroppedFileKind::AddressBook;
    return DroppedFileKind::None;
}

bool IsAcceptableDrop(std::span<const std::u16string> paths) {
    for (const std::u16string& path : paths) {
        if (ClassifyDroppedFile(std::filesystem::path(path)) != DroppedFileKind::None)
            return true;
    }
    return false;
}

int OpenDroppedFile(CDroppedFileTargets& targets, const std::u16string& path, bool last) {
    switch (ClassifyDroppedFile(std::filesystem::path(path))) {
    case DroppedFileKind::Card:
        return targets.OpenCardFile(path, last);
    case DroppedFileKind::AddressBook:
        return targets.OpenAddressBookFile(path, last);
    case DroppedFileKind::None:
        break;
    }
    return -1;
}

bool OpenDroppedFileList(CDroppedFileTargets& targets, std::span<const std::u16string> paths, int mode) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const bool last = i + 1 == paths.size();
        const bool card = ClassifyDroppedFile(std::filesystem::path(paths[i])) == DroppedFileKind::Card;
        // A file of no kind returns -1 and ends the list: with a card, a text file and a card, the
        // first is opened and the third is never tried.
        if (OpenDroppedFile(targets, paths[i], last) < 0)
            return false;
        // Runs straight after each card, before the next file is opened.
        if (mode != 2 && card && !targets.CheckOpenedCard())
            return false;
    }
    // An empty list also ends here, as true.
    return true;
}
