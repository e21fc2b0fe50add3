#pragma once
// What the text screen does to the card's text frames: the box's text and
// direction into every selected text frame, and a new text frame. Each
// frame changed is its own undo step; a frame whose layout fails keeps what
// it had (a new one goes again), and the engine's error goes to report.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "layout/Pcx.h"

using TextFrameErrorReport = std::function<void(DWORD code)>;

// The frame ids of the selected text frames, in area order.
std::vector<int> SelectedTextFrameIds(PCXDOC document);

// The text frames of those ids that are still on the card, in area order,
// take text and direction (1 vertical, 2 horizontal); how many did.
int WriteTextFrames(PCXDOC document, const std::vector<int>& frameIds, const std::wstring& text, int direction,
                    const TextFrameErrorReport& report);

// Every selected text frame takes text and direction; how many did.
int WriteSelectedTextFrames(PCXDOC document, const std::wstring& text, int direction,
                            const TextFrameErrorReport& report);

// A new text frame with text and direction, made as the program makes every
// new text frame; its index, -1 when none is left.
int AddTextFrameTo(PCXDOC document, const std::wstring& text, int direction, const TextFrameErrorReport& report);
