#pragma once
// Small helpers every card command shares: connected brush-script fonts and
// their plain forms, blanks in names, 16-bit halves and the paper size of a
// document record.
#include <windows.h>

#include <cstdint>
#include <string>

#include "layout/Pcx.h"

// "CRC&G流麗連綿体,12" becomes "CRC&G流麗行書体,12"; false (out untouched)
// for a font that is not one of the four connected faces.
bool SubstituteConnectedFont(const std::wstring& fontSpec, std::wstring& out);
// The index of the first ASCII or ideographic space, or the length.
std::size_t FindFirstBlank(const std::wstring& text);
// head: up to and including the first blank, tail: the rest. Without a
// blank before the last character: head empty, tail the whole text, false.
bool SplitAtFirstBlank(const std::wstring& text, std::wstring& head, std::wstring& tail);
// Replaces the buffer's text with a copy of text (empty: no text).
void AssignWideBuffer(PcxWideBuffer& buffer, const std::wstring& text);
std::wstring WideBufferText(const PcxWideBuffer& buffer);
// A text the engine keeps with its terminator; empty for null.
std::wstring EngineText(const PcxChar* text);
// The first area of the type, -1 when the document has none.
int FindAreaOfType(PCXDOC document, int type);
// 0 when equal (two empty buffers are equal), 1 otherwise.
int CompareWideBuffers(const PcxWideBuffer& a, const PcxWideBuffer& b);
void SplitHiLo(std::uint32_t value, std::uint16_t& high, std::uint16_t& low);
std::uint32_t MakeHiLo(std::uint16_t low, std::uint16_t high);
// The custom size (exchanged when the paper is turned) or the paper's size.
SIZE GetDocPaperSize(const PcxDocumentData& record);
// An envelope's front with its flap opened out: frames lie on the page, the
// card beside a left or top flap. A rectangle on the card moved onto the
// page, and back; unchanged on any other card.
PcxRect AddEnvelopeOffset(const PcxDocumentData& record, const PcxRect& rect);
PcxRect RemoveEnvelopeOffset(const PcxDocumentData& record, const PcxRect& rect);
