#pragma once
// The typed-text histories of the dialogs' combo boxes, most recent first.
#include <span>
#include <string>

// A text entered again moves to the top; only as many as there are slots
// are kept, and empty slots gather at the end.
void PushTextHistory(std::span<std::wstring> texts, const std::wstring& text);
