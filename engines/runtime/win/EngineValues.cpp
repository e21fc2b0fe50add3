/*
 * Thin helpers that let application code address nested record elements by a key path, fill
 * argument slots from a list, and turn framework times and strings into engine dates and binaries.
 * The path and checked-copy functions hand their work straight to the engine core.
 */
#include "runtime/win/EngineValues.h"

#include "runtime/core/SprArray.h"

using namespace qn::spr;

void MakeSprDataList(CSprData& target, const CSprData& value, int n, const CSprData* const* keys) {
    SetElementByPath(&target, &value, n, keys);
}

bool SprHasPath(const CSprData& v, int n, const CSprData* const* keys) { return HasPath(&v, n, keys); }

void FillSprArgs(CSprData* args, int count, const CSprData& values) {
    for (int i = 0; i < count; ++i) {
        // List positions start at 1 and slots at 0, so slot 0 takes element 1.
        if (const CSprData* element = values.Find(i + 1)) {
            CopyInto(&args[i], element);
        } else {
            args[i].Release();
        }
    }
}

void SprValueFromTime(CSprDate& out, const CFwTime& time) {
    struct tm local {};
    if (!time.GetLocalTm(&local)) {
        out = CSprDate{0, 0, 0};
        return;
    }
    out.day = static_cast<std::uint8_t>(local.tm_mday);
    // struct tm counts months from 0 and years from 1900: month 2 and year 124 become March 2024.
    out.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    out.year = static_cast<std::uint16_t>(local.tm_year + 1900);
}

void SprBinaryFromString(CSprData& out, const CSprString& s) {
    const std::u16string_view text = s.View();
    const auto bytes = static_cast<std::uint32_t>(text.size() * sizeof(char16_t));
    if (s.kind == kStringBorrowed) {
        // The borrowed value points at the string's own characters, so they must outlive out.
        out.Release();
        out.header = kHeaderBinaryBorrowed;
        out.u.bin.data = reinterpret_cast<std::uint8_t*>(const_cast<char16_t*>(text.data()));
        out.u.bin.size = bytes;
    } else {
        out.SetBinary(text.data(), bytes);
    }
}

void SprDataCopyChecked(CSprData& out, const CSprData& v, std::uint32_t tagMask) { CopyChecked(&out, &v, tagMask); }

char SprDataGetChar(const CSprData& v) { return static_cast<char>(v.GetChar()); }
