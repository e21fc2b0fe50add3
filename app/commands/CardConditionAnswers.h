#pragma once
// The card shown answers the command status's card questions: whether its
// side's only sheet is an untouched new one, whether the side is full,
// how many frames it has, and whether its sender and background commands
// have something to work on.
#include <cstdint>

class CCardDocument;

// 0x0F800008-0x0F80000B of the document's current side: 1 unavailable,
// 0 available; -1 without a document or an active sheet.
int EvalSheetStatusBit(const CCardDocument* cards, std::uint32_t id);

// Registers the answerer with the frame's condition source; once at start-up.
void InstallCardConditionAnswers();
