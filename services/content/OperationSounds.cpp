/*
 * Turns a sound number into a played wave. PlayOperationSound checks the user's switch, tries the
 * file that the settings point to and falls back to a wave resource. Both routes end in Play,
 * which uses g_player when one is set and otherwise the system function looked up on first use.
 * The switch itself is copied to the companion stores both when it is set and when IsSoundEnabled
 * reads it.
 */
#include "services/content/OperationSounds.h"

#include <windows.h>
#include <mmsystem.h>

#include "services/content/FileHelpers.h"
#include "services/settings/ProfileStore.h"
#include "services/settings/UserSettings.h"
#include "framework/FwState.h"
#include "misc/core/SettingsStore.h"
#include "misc/win/SystemLibrary.h"

namespace {

// Indexed by sound id, so the order is fixed: slot 0 is a filler and id 13 gives "sd_chang.wav".
// The last slot is 18; id 19 has none, which is why SoundFileName stops below kSoundCount.
const char* const kSoundFiles[kSoundCount] = {
    nullptr,        "sr_start.wav", "s_end2.wav",   "sg_icof.wav",  "sg_icoc.wav",
    "s_comi.wav",   "sr_mode.wav",  "st_page.wav",  "st_put.wav",   "s_dell.wav",
    "sr_smp1.wav",  "sr_smp2.wav",  "sr_smp3.wav",  "sd_chang.wav", "sm_smpl.wav",
    "sr_reco.wav",  "sr_zen.wav",   "sr_up.wav",    "sr_down.wav",
};

struct CompanionKey {
    const char* store;
    const char* key;
};
constexpr CompanionKey kCompanions[] = {
    {"Foliant\\1.0", "User"},
    {"MELVORA\\1.0", "User\\System\\State"},
    {"PIXELIA\\1.0", "User\\System\\State"},
};

bool WriteCompanionSound(int value) {
    bool all = true;
    for (const CompanionKey& companion : kCompanions) {
        CProfileStore store;
        // The earlier result is tested last, so a store that cannot be opened or written does not
        // keep the following ones from getting the value.
        all = store.Open(companion.store, qn::misc::kStoreOpenWrite) &&
              store.SetInt(companion.key, "Sound", value) && all;
    }
    return all;
}

// The sound library is loaded when the first sound plays: loaded with the
// program, it sets up the audio drivers (and their registry cache) at every
// start, sound or none. From the system folder only.
using PlaySoundFunction = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
PlaySoundFunction SystemSoundPlayer() {
    // The static makes the lookup happen once; a null result is kept as well, and Play then
    // answers false.
    static const PlaySoundFunction player = qn::misc::SystemFunction<PlaySoundFunction>(L"winmm.dll", "PlaySoundA");
    return player;
}

OperationSoundPlayer g_player = nullptr;

bool Play(const char* sound, HMODULE module, DWORD flags) {
    if (g_player)
        return g_player(sound, module, flags) != 0;
    PlaySoundFunction play = SystemSoundPlayer();
    return play && play(sound, module, flags) != FALSE;
}

// The program's own sounds by number (0 stops, 19 has none).
constexpr int kSoundResources[kSoundCount + 1] = {
    0, 312, 314, 316, 318, 320, 322, 324, 326, 327, 334, 334, 334, 331, 334, 334, 334, 334, 334, 0,
};

}  // namespace

const char* SoundFileName(int id) { return id >= 1 && id < kSoundCount ? kSoundFiles[id] : nullptr; }

// Folder "C:\App" and id 2 give "C:\App\Sound\s_end2.wav", with or without a backslash at the
// folder's end. On failure out is left as it was.
bool MakeSoundInstallPath(const std::string& folder, int id, std::string& out) {
    if (id < 1 || id > kSoundCount || folder.empty())
        return false;
    std::string path = folder;
    if (path.back() != '\\')
        path += '\\';
    path += "Sound\\";
    // Id 19 passes the range check but has no file name, so its path ends at "Sound\".
    if (const char* name = SoundFileName(id))
        path += name;
    out = path;
    return true;
}

bool GetSoundInstallPath(int id, std::string& out) {
    CString folder;
    return GetSetupFolder("PTAPTA2", folder) && MakeSoundInstallPath(folder.GetString(), id, out);
}

bool GetUserSoundFile(CUserSettings& settings, int id, std::string& out) {
    if (id == kSoundCount)
        return !out.empty();
    if (id < 1 || id >= kSoundCount)
        return false;
    CString file;
    // The settings count these sounds from 0, so id 1 is asked for as value 0.
    if (settings.GetSoundFile(static_cast<OperationSound>(id - 1), file) <= 0 || file.IsEmpty())
        return false;
    out = static_cast<const char*>(file);
    return true;
}

// Not a plain read: each call also writes the value to the companion stores, and a failure there
// does not change the answer. The value starts at 1, so sounds count as on if GetSound leaves it
// untouched.
bool IsSoundEnabled(CUserSettings& settings) {
    int on = 1;
    settings.GetSound(&on);
    WriteCompanionSound(on);
    return on != 0;
}

bool SetSoundEnabled(CUserSettings& settings, bool on) {
    // Both writes are made before the results are joined; joining the calls directly with && would
    // skip the companions when the own setting fails.
    bool own = settings.SetSound(on ? 1 : 0);
    bool companions = WriteCompanionSound(on ? 1 : 0);
    return own && companions;
}

int SoundResourceId(int id) { return id >= 0 && id <= kSoundCount ? kSoundResources[id] : 0; }

void SetOperationSoundPlayer(OperationSoundPlayer player) { g_player = player; }

void PlayOperationSound(CUserSettings& settings, int id) {
    int on = 1;
    // Read directly rather than through IsSoundEnabled, which would write to the companion stores
    // at every sound.
    settings.GetSound(&on);
    if (!on || id < 0 || id > kSoundCount)
        return;
    if (id == 0) {
        Play(nullptr, nullptr, 0);
        return;
    }
    // "SoundFromFile": 1 the files of the setup folder, 2 the user's own;
    // a file that does not play leaves the program's own sound.
    int from = 0;
    settings.GetSoundFromFile(&from);
    std::string path;
    // SND_NODEFAULT keeps the system's default sound from standing in for a missing file, so the
    // program's own sound below gets its turn.
    if (((from == 1 && GetSoundInstallPath(id, path)) || (from == 2 && GetUserSoundFile(settings, id, path))) &&
        Play(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT))
        return;
    const int resource = SoundResourceId(id);
    // Without a sound of its own (19) the call only stops one that plays.
    Play(resource ? MAKEINTRESOURCEA(resource) : nullptr, FwGetResourceHandle(),
         SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}
