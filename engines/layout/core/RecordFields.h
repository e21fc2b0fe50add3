#pragma once
// The fields of the document and area records that belong to the callers,
// described once. The descriptions drive deep copies, comparisons and the
// card file's tagged field lists, so a field added here is carried, compared
// and saved everywhere at once. Ids are the fields' offsets in the 32-bit
// build and never change.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "misc/core/ByteStream.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx {

using qn::misc::ByteReader;
using qn::misc::ByteWriter;

enum class FieldKind : std::uint8_t {
    Int32,        // count words
    Char16,       // count UTF-16 units
    Text,         // PcxWideBuffer
    ElementList,  // PcxElementList
    Background,   // PcxDocBackground
};

struct FieldDesc {
    std::uint16_t id;
    FieldKind kind;
    std::uint16_t count;
    std::size_t offset;
    bool undoable;  // restored by undo (document fields)
};

using Fields = std::span<const FieldDesc>;

Fields AreaFields();
Fields DocumentFields();

inline constexpr std::int32_t kMaxListElements = 1024;
inline constexpr std::int32_t kMaxGradientStops = 64;
inline constexpr std::size_t kMaxTextUnits = 1u << 20;

// A counted text of the card file (ByteWriter::Text): at most kMaxTextUnits
// units and no NUL, as the records keep texts NUL-terminated.
bool ReadText(ByteReader& in, std::u16string& out);

// Frees every buffer the fields own and leaves them null/empty.
void FreeFields(Fields fields, void* record);
// Deep copy of the fields (dst's old buffers freed); false when memory is
// short (dst then holds a partial but consistent copy). With undoableOnly,
// fields not restored by undo are left as they are.
bool CopyFields(Fields fields, void* dst, const void* src, bool undoableOnly = false);
bool FieldsEqual(Fields fields, const void* a, const void* b);
// Whether every text of the fields (list texts and the background's path
// too) is short enough for ReadFields.
bool FieldsFit(Fields fields, const void* record);

// Tagged list: per field u16 id, u32 byte length, payload.
void WriteFields(ByteWriter& out, Fields fields, const void* record);
// Reads a tagged list of count fields into record (whose buffers it owns).
// Unknown ids are skipped; false on malformed data.
bool ReadFields(ByteReader& in, Fields fields, void* record);

// Convenience wrappers for the two records.
inline void FreeAreaRecord(PcxAreaRecord& r) { FreeFields(AreaFields(), &r); }
inline bool CopyAreaRecord(PcxAreaRecord& dst, const PcxAreaRecord& src) { return CopyFields(AreaFields(), &dst, &src); }
inline void FreeDocumentRecord(PcxDocumentData& r) { FreeFields(DocumentFields(), &r); }

}  // namespace qn::pcx
