#pragma once
// 宛先を指定してメール送信 (34772) in every mode: dialog 3012 over the
// displayed records; in the card modes the card shown goes with the message.

// Joins the command to the main window's command route; once at start-up.
void InstallMailToAddresseesCommand();
