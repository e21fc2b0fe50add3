#pragma once
// The unfinished-card commands of the main window: the exit that keeps the
// open cards as an unfinished card, and taking one up again at start.
#include <string>

// The exit command that asks whether to keep the cards (34781).
void ExitKeepingUnfinishedCard();
// The frame's close of kind 2: the cards kept under the name the quit
// dialog gave, with its choice. True when kept.
bool SaveUnfinishedCardOnExit(int choice);
// Opens the unfinished card's cards and returns to the mode it was kept
// in; false (after its message) when it cannot be read.
bool ResumeUnfinishedCard(const std::wstring& name);
