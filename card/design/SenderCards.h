#pragma once
// The card window's cards as the sender screen works on them (its frame
// buttons, the sender a card names); installed once at start-up.

void InstallSenderCards();
