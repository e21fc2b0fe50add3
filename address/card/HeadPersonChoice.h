#pragma once
// The list that chooses the person who heads the addressee block (氏名,
// 連名1 … 連名4, each with the name the record holds). The record keeps the
// entry's label, not the name it shows.
#include <windows.h>

class CCardEntryHost;

void FillHeadPersonChoice(HWND list, int rid);
// Writes the chosen entry's label to the card's record (a list choice).
void WriteHeadPersonChoice(CCardEntryHost* card, HWND list);
