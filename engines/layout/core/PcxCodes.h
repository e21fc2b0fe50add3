#pragma once
// Result and message codes of the card-layout engine.
#include <cstdint>

namespace qn::pcx {

inline constexpr std::uint32_t kOk = 0;
inline constexpr std::uint32_t kSilentSuccess = 0x0F80113E;   // success without change, never shown
inline constexpr std::uint32_t kInvalidArgument = 0x01010001; // also "no document"
inline constexpr std::uint32_t kOutOfMemory = 0x0101000A;
inline constexpr std::uint32_t kRectOutOfRange = 0x0101141E;
inline constexpr std::uint32_t kNotCardFile = 0x0F800848;
// Printing: the card shows nothing that would be printed.
inline constexpr std::uint32_t kNothingPrintable = 0x01010A28;

// Load results below 20 are success; 10-15 mean fonts were replaced; 20 is a
// failure that shows nothing.
inline constexpr std::uint32_t kLoadFontsReplaced = 10;
inline constexpr std::uint32_t kLoadCancelled = 20;

// Codes of our own (group 0x0101); each has a text in the message table.
inline constexpr std::uint32_t kCardFileDamaged = 0x01010880;
inline constexpr std::uint32_t kWrongPassword = 0x01010881;
inline constexpr std::uint32_t kWriteFailed = 0x01010882;
inline constexpr std::uint32_t kDiskFull = 0x01010883;
inline constexpr std::uint32_t kFileNotFound = 0x01010884;
// More text, formats or frames than a card file can keep.
inline constexpr std::uint32_t kCardLimitExceeded = 0x01010885;
// A picture file that is damaged or in no format the engine reads, and one
// with more pixels than a picture may have.
inline constexpr std::uint32_t kPictureDamaged = 0x01010920;
inline constexpr std::uint32_t kPictureTooLarge = 0x01010921;
// No printer to print on, and a print job the printer did not take.
inline constexpr std::uint32_t kNoPrinter = 0x010108B0;
inline constexpr std::uint32_t kPrintFailed = 0x010108B1;

// An object frame's object cannot be made or run: its program is missing.
inline constexpr std::uint32_t kObjectProgramMissing = 0x01011454;
// The object's program failed to make, open or save it.
inline constexpr std::uint32_t kObjectFailed = 0x01011455;

inline bool IsLoadSuccess(std::uint32_t code) { return static_cast<std::int32_t>(code) < 20; }

}  // namespace qn::pcx
