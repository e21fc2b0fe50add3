#pragma once
// Engine value helpers of the application: element paths of record values,
// argument arrays, dates and binaries. Calls by name: EngineCalls.h.
#include <cstdint>
#include <type_traits>

#include <windows.h>
#include <oaidl.h>

#include "framework/FwTime.h"
#include "runtime/core/SprData.h"
#include "runtime/core/SprString.h"

// Sets the element of target addressed by the n keys (tag 5 numbers or tag 14
// names, e.g. item numbers) to a copy of value, creating records on the way.
void MakeSprDataList(CSprData& target, const CSprData& value, int n, const CSprData* const* keys);
template <typename... Keys>
    requires(std::is_same_v<Keys, CSprData> && ...)
void MakeSprDataList(CSprData& target, const CSprData& value, const Keys&... keys) {
    const CSprData* list[] = {&keys...};
    MakeSprDataList(target, value, static_cast<int>(sizeof...(Keys)), list);
}
// True when every key along the path exists and every intermediate element is tag 19.
bool SprHasPath(const CSprData& v, int n, const CSprData* const* keys);
template <typename... Keys>
    requires(std::is_same_v<Keys, CSprData> && ...)
bool SprHasPath(const CSprData& v, const Keys&... keys) {
    const CSprData* list[] = {&keys...};
    return SprHasPath(v, static_cast<int>(sizeof...(Keys)), list);
}
// args[i] = element i + 1 of the list values for i < count; slots beyond the
// list's own length get the empty value.
void FillSprArgs(CSprData* args, int count, const CSprData& values);

// Day, month and year of the local time.
void SprValueFromTime(qn::spr::CSprDate& out, const CFwTime& time);
// A tag-15 value over the string's characters: borrowed for kind 1, an owned copy otherwise.
void SprBinaryFromString(CSprData& out, const CSprString& s);

// Copy with the run time's type error when the tag is not in the mask (bit n = tag n).
void SprDataCopyChecked(CSprData& out, const CSprData& v, std::uint32_t tagMask);
// The integer value as a character; the run time's range error outside 8 bits.
char SprDataGetChar(const CSprData& v);
