#pragma once
// The send/receive record of a record: per card kind and year a send mark
// and a receive mark, each 0 (nothing), 1 (○) or 2 (喪, a mourning notice
// took the card's place).
#include <cstdint>
#include <string>
#include <vector>

enum MimaiMark : int { kMimaiNone = 0, kMimaiDone = 1, kMimaiMourning = 2 };

struct MimaiKindInfo {
    int id = 0;
    bool acceptsMourning = false;
    std::u16string name;
};

// The defined card kinds in kind order; a kind the engine cannot read is
// left out.
std::vector<MimaiKindInfo> ReadMimaiKinds();

// The mark a click makes of the shown one: nothing → ○ → 喪 (where the kind
// takes it) → nothing.
int NextMimaiMark(int mark, bool acceptsMourning);
// "○", "喪" or the empty text.
std::u16string MimaiMarkText(int mark);

// The years a record can show: from 1990 to 2025, or to next year once this
// one has come, so that next year's cards can be marked.
inline constexpr int kFirstMimaiYear = 1990;
int LastMimaiYear(int thisYear);
// The year of the local calendar now.
int ThisCalendarYear();
// The year the cards being made are for: this year, or next year from
// September on, when the New Year cards are being written.
int CardYear(int year, int month);
int ThisCardYear();
// The first of `years` years shown, kept inside the range.
int ClampFirstMimaiYear(int first, int years, int thisYear);
// The latest first year of a page showing `years` years, so that the last
// year shown is the last a record can take.
int LatestFirstMimaiYear(int years, int thisYear);
// The first year after one step (-1 earlier, +1 later); a step that would
// go before 1990 or past `latestFirst` keeps `first`.
int StepFirstMimaiYear(int first, int step, int latestFirst);
// "2026年・午": the year and its zodiac sign.
std::u16string MimaiYearLabel(int year);
// "2026年" and "午", as the greeting page shows them apart.
std::u16string MimaiYearText(int year);
std::u16string ZodiacSign(int year);

// Writes one mark of a cell (send or receive) as one undo step; the other
// mark stays. Returns the record written (a new one for the blank record),
// -1 when the engine refused.
std::int32_t WriteMimaiMark(std::int32_t rid, int kind, int year, bool send, int mark);

// The greeting (ひと言) of a record for a kind and year; empty for the blank
// record. False when the engine cannot read it.
bool ReadMimaiComment(std::int32_t rid, int kind, int year, std::u16string& text);
// Writes the greeting as one undo step; returns the record written (a new
// one for the blank record), -1 when the engine refused.
std::int32_t WriteMimaiComment(std::int32_t rid, int kind, int year, const std::u16string& text);
// The longest greeting the book keeps, in UTF-16 units.
inline constexpr int kMaxMimaiCommentLength = 250;
