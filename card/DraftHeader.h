#pragma once
// CDraftHeader: the header ("RESUME.DAT") of an unfinished card: every sheet
// of both sides that was open, which one was active, the window's mode and
// settings screen and the address book in use.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct CDraftSheetEntry {
    static constexpr std::uint32_t kVersion = 515;
    static constexpr std::uint32_t kInFolder = 0x01;

    std::wstring dataPath;      // the file that holds the sheet
    std::wstring originalPath;  // the sheet's own file; empty when it never had one
    std::uint32_t version = kVersion;
    std::int32_t editFlag = 0;
    std::int32_t sheetValue = 0;
    std::int32_t infoFlag = 0;
    std::int64_t fileTime = 0;  // the original's write time at save time
    std::uint32_t flags = 0;

    bool IsInFolder() const { return (flags & kInFolder) != 0; }
};

struct CDraftHeader {
    std::int16_t savedSide = -1;
    std::int16_t frontActive = 0;
    std::int16_t backActive = 0;
    std::int32_t mode = 0;
    std::vector<CDraftSheetEntry> front;
    std::vector<CDraftSheetEntry> back;
    std::wstring addressBook;
    std::int16_t compulsory = 0;
    std::int16_t locked = 0;
    std::int64_t addressBookTime = 0;
    std::int32_t screen = 0;
    std::int32_t perRecordDocuments = 0;

    std::vector<CDraftSheetEntry>& Side(int side) { return side == 1 ? back : front; }
    const std::vector<CDraftSheetEntry>& Side(int side) const { return side == 1 ? back : front; }

    std::vector<std::uint8_t> Serialize() const;
    // Reads headers of this and of older versions; nullopt for bytes that are
    // cut short, overlong or otherwise not a header.
    static std::optional<CDraftHeader> Parse(std::span<const std::uint8_t> bytes);
};
