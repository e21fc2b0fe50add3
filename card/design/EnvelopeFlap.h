#pragma once
// The flap of an envelope: its length, where it sits and whether it is on,
// kept in the envelope's paper dictionary entry (so every card on that
// envelope shares it and it lasts from one run to the next). The envelope
// page offers the position as buttons whose captions and count depend on
// the card lying sideways (横置き) and on the side (addressee or sender).
#include <cstdint>
#include <string>

#include "layout/Pcx.h"

struct EnvelopeFlap {
    std::int32_t length = 0;  // 0.01 mm
    int position = 1;         // 0 left side, 1 top, 2 right side
    bool on = false;
};

inline constexpr std::int32_t kFlapLengthItem = 22, kFlapPositionItem = 24, kFlapOnItem = 37;

// The flap of an envelope entry; false when the entry has none.
bool ReadEnvelopeFlap(int key, EnvelopeFlap& out);
// Writes the three items; false when the dictionary refuses them.
bool WriteEnvelopeFlap(int key, const EnvelopeFlap& flap);

// The position buttons in their group's order (6013, 6012, 6014): the index
// a position shows as, and the position an index means. Upright, both sides
// of the envelope share one button; sideways there are three.
int FlapIndexOfPosition(int position, bool sideways, bool senderSide);
int FlapPositionOfIndex(int index, bool sideways, bool senderSide);
// The longest flap: the envelope's portrait width for a flap along a long
// side, its height otherwise.
std::int32_t FlapLengthLimit(std::int32_t portraitWidth, std::int32_t portraitHeight, int index, bool sideways);

// The captions of buttons 6012, 6013 and 6014 (null: the third is hidden).
struct FlapCaptions {
    const wchar_t* first;   // 6012
    const wchar_t* second;  // 6013
    const wchar_t* third;   // 6014
};
FlapCaptions FlapButtonCaptions(bool sideways, bool senderSide);
// The position as the summary names it: "左", "上" or "右".
const wchar_t* FlapPositionName(int position);
// "最大 235.0 mm": the limit with one decimal, the hundredths dropped.
std::wstring FlapLimitText(std::int32_t limit);

// The flap as the card's paper data keeps it (the engine's page shift and
// its side word): the length, 0 while the flap is off, and the side of the
// page the flap lies on as the card shows it (0 left, 1 top, 2 right).
struct FlapPaperWords {
    std::int32_t length = 0;
    std::int32_t side = 0;
};
FlapPaperWords FlapPaperWordsOf(const EnvelopeFlap& flap, bool sideways, bool senderSide);
// The flap words a new paper starts with: the envelope's own flap, none
// for any other paper.
FlapPaperWords FlapPaperWordsOfPaper(int key, bool sideways, bool senderSide);

// Puts the flap on the card's envelope: a length beyond the limit is cut
// to it (the values written come back in flap), the envelope's dictionary
// entry keeps it and the card's paper data carries it, one undo step. 0
// when written, 0x0F800001 when the card's paper is not an envelope or the
// dictionary refuses, else the engine's error.
std::uint32_t ApplyEnvelopeFlap(PCXDOC document, EnvelopeFlap& flap);
