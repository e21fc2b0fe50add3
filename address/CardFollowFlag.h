#pragma once
// Whether the card follows the address list's current record. Commands that
// rebuild the list clear it before they change records or books and set it
// again afterwards; it starts set.
void SetCardFollowFlag(bool on);
bool IsCardFollowing();
