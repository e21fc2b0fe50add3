/*
 * Keeps the yearly card marks and greetings of a record by passing each read and write to the ADL
 * engine, and does the arithmetic for the range of years that can be shown. ReadMimaiKinds
 * supplies the kind ids and the mourning flag that NextMimaiMark needs to choose the following
 * mark. The year functions work from a year passed in, except ThisCalendarYear and ThisCardYear,
 * which read the clock.
 */
#include "address/card/core/MimaiMarks.h"

#include <algorithm>
#include <ctime>

#include "services/records/AddressUndo.h"
#include "addressbook/Adl.h"

namespace {
constexpr int kKindSlots = 10;
}

std::vector<MimaiKindInfo> ReadMimaiKinds()
{
    std::vector<MimaiKindInfo> kinds;
    for (int slot = 1; slot <= kKindSlots; ++slot) {
        CSprData info;
        if (ADL_GetMimaiInfoOne(slot, info) != 0)
            continue;
        // Field 1 tells whether the slot is in use, field 2 is 1 where the kind takes 喪, and field
        // 3 holds the name. Unused slots are skipped, so the ids returned can have gaps and are
        // not positions in the vector.
        const CSprData* used = info.Find(1);
        if (!used || used->Deref().ToInt32() == 0)
            continue;
        MimaiKindInfo kind;
        kind.id = slot;
        const CSprData* mourning = info.Find(2);
        kind.acceptsMourning = mourning && mourning->Deref().ToInt32() == 1;
        if (const CSprData* name = info.Find(3))
            kind.name = name->Deref().ToText().Str();
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

int NextMimaiMark(int mark, bool acceptsMourning)
{
    switch (mark) {
    case kMimaiDone: return acceptsMourning ? kMimaiMourning : kMimaiNone;
    case kMimaiMourning: return kMimaiNone;
    // Nothing and any unknown value both go to ○.
    default: return kMimaiDone;
    }
}

std::u16string MimaiMarkText(int mark)
{
    switch (mark) {
    case kMimaiDone: return u"○";
    case kMimaiMourning: return u"喪";
    default: return {};
    }
}

int ThisCalendarYear()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local ? local->tm_year + 1900 : 2025;
}

// month is 1-12, so tm_mon needs its + 1: August 2025 gives 2025, September 2025 gives 2026.
int CardYear(int year, int month) { return month >= 9 ? year + 1 : year; }

int ThisCardYear()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local ? CardYear(local->tm_year + 1900, local->tm_mon + 1) : ThisCalendarYear();
}

int LastMimaiYear(int thisYear) { return std::max(2025, thisYear + 1); }

int ClampFirstMimaiYear(int first, int years, int thisYear)
{
    // The lower bound is applied last and wins when the page is longer than the range. In 2025
    // with five years shown the latest first year is 2022, so 2030 becomes 2022 and 1980 becomes
    // 1990.
    return std::max(kFirstMimaiYear, std::min(first, LatestFirstMimaiYear(years, thisYear)));
}

int LatestFirstMimaiYear(int years, int thisYear) { return LastMimaiYear(thisYear) - years + 1; }

int StepFirstMimaiYear(int first, int step, int latestFirst)
{
    const int next = first + step;
    // Only forward steps are held to latestFirst, so a page already past it can still step back.
    return next >= kFirstMimaiYear && (step < 0 || next <= latestFirst) ? next : first;
}

std::u16string ZodiacSign(int year)
{
    static constexpr char16_t kSigns[12] = {u'午', u'未', u'申', u'酉', u'戌', u'亥',
                                            u'子', u'丑', u'寅', u'卯', u'辰', u'巳'};
    // 1990 is a 午 year and has index 0. Adding 12 keeps earlier years inside the table: 1989 gives
    // -1, then 11, which is 巳.
    return std::u16string(1, kSigns[((year - kFirstMimaiYear) % 12 + 12) % 12]);
}

std::u16string MimaiYearText(int year)
{
    const std::string digits = std::to_string(year);
    return std::u16string(digits.begin(), digits.end()) + u"年";
}

std::u16string MimaiYearLabel(int year) { return MimaiYearText(year) + u"・" + ZodiacSign(year); }

std::int32_t WriteMimaiMark(std::int32_t rid, int kind, int year, bool send, int mark)
{
    // -1 leaves the other side of the cell as it is.
    const ADLT_MIMAI_DATA cell{year, send ? mark : -1, send ? -1 : mark};
    CAddrUndoScope undo;
    const int written = ADL_SetMimaiDataOne(rid, kind, &cell);
    // Zero counts as a refusal as well, because only a positive result is a record id.
    return written > 0 ? written : -1;
}

bool ReadMimaiComment(std::int32_t rid, int kind, int year, std::u16string& text)
{
    text.clear();
    CSprString stored;
    if (ADL_GetMimaiComment(rid, kind, year, stored) != 0)
        return false;
    text = stored.Str();
    return true;
}

std::int32_t WriteMimaiComment(std::int32_t rid, int kind, int year, const std::u16string& text)
{
    CAddrUndoScope undo;
    const int written = ADL_SetMimaiComment(rid, kind, year, CSprString(text));
    return written > 0 ? written : -1;
}
