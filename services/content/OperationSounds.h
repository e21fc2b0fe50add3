#pragma once
// Operation sounds: the wave file of each sound id, the user's own choice
// of file, and the switch that turns them on and off (kept in step with the
// maker's companion programs).
#include <string>

class CUserSettings;

constexpr int kSoundCount = 19;  // ids 1-18, 19 for a file given by the caller
constexpr int kSoundEnd = 2;

// The install file name of a sound id 1-18 ("sr_start.wav" ...), null otherwise.
const char* SoundFileName(int id);

// "<folder>\Sound\<file name>"; false for ids outside 1-19 or an empty folder.
bool MakeSoundInstallPath(const std::string& folder, int id, std::string& out);
// The same, with the install folder of the shared sound setup entry.
bool GetSoundInstallPath(int id, std::string& out);
// Ids 1-18: the user's file for that sound, true when set. Id 19: true when
// out already holds a path.
bool GetUserSoundFile(CUserSettings& settings, int id, std::string& out);

// The "Sound" setting; the companion programs are given the same value.
bool IsSoundEnabled(CUserSettings& settings);
// Writes "Sound" here and for the three companion programs; true only when
// every write succeeded.
bool SetSoundEnabled(CUserSettings& settings, bool on);

// The WAVE resource of the program's own sound for a number 1-18; 0 for 0,
// 19 and numbers outside.
int SoundResourceId(int id);

// Plays a sound number without waiting and without looping; nothing when
// sounds are off. The program's own sound unless "SoundFromFile" asks for
// the setup folder's file (1) or the user's (2) and that file plays; 0
// stops a sound that plays.
void PlayOperationSound(CUserSettings& settings, int id);

// What plays: PlaySoundA's arguments and answer. Tests put their own in;
// null gives the system's back.
using OperationSoundPlayer = int (*)(const char* sound, void* module, unsigned flags);
void SetOperationSoundPlayer(OperationSoundPlayer player);
