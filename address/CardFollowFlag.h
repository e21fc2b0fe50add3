#pragma once
// Whether the card follows the address list's current record. Commands that
// rebuild the list clear it before they change records or books and set it
// again afterwards; it starts set.
void SetCardFollowFlag(bool on);
bool IsCardFollowing();

// Clears the flag while a command changes records, so that the list's moves
// in between do not send the card through each of them; the command shows
// the record it ends on itself. The flag is as before once the pause ends.
class CCardFollowPause {
public:
    CCardFollowPause() : m_was(IsCardFollowing()) { SetCardFollowFlag(false); }
    ~CCardFollowPause() { SetCardFollowFlag(m_was); }
    CCardFollowPause(const CCardFollowPause&) = delete;
    CCardFollowPause& operator=(const CCardFollowPause&) = delete;

private:
    bool m_was;
};
