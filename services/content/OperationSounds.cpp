#include "services/content/OperationSounds.h"

#include <windows.h>
#include <mmsystem.h>

#include "services/content/FileHelpers.h"
#include "services/settings/ProfileStore.h"
#include "services/settings/UserSettings.h"
#include "misc/core/SettingsStore.h"

namespace {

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
        all = store.Open(companion.store, qn::misc::kStoreOpenWrite) &&
              store.SetInt(companion.key, "Sound", value) && all;
    }
    return all;
}

// The sound library is loaded when the first sound plays: loaded with the
// program, it sets up the audio drivers (and their registry cache) at every
// start, sound or none. From the system folder only.
using PlaySoundFunction = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
PlaySoundFunction SoundPlayer() {
    static const PlaySoundFunction player = [] {
        HMODULE library = ::LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return library ? reinterpret_cast<PlaySoundFunction>(
                             reinterpret_cast<void*>(::GetProcAddress(library, "PlaySoundA")))
                       : nullptr;
    }();
    return player;
}

}  // namespace

const char* SoundFileName(int id) { return id >= 1 && id < kSoundCount ? kSoundFiles[id] : nullptr; }

bool MakeSoundInstallPath(const std::string& folder, int id, std::string& out) {
    if (id < 1 || id > kSoundCount || folder.empty())
        return false;
    std::string path = folder;
    if (path.back() != '\\')
        path += '\\';
    path += "Sound\\";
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
    if (settings.GetSoundFile(static_cast<OperationSound>(id - 1), file) <= 0 || file.IsEmpty())
        return false;
    out = static_cast<const char*>(file);
    return true;
}

bool IsSoundEnabled(CUserSettings& settings) {
    int on = 1;
    settings.GetSound(&on);
    WriteCompanionSound(on);
    return on != 0;
}

bool SetSoundEnabled(CUserSettings& settings, bool on) {
    bool own = settings.SetSound(on ? 1 : 0);
    bool companions = WriteCompanionSound(on ? 1 : 0);
    return own && companions;
}

void PlayOperationSound(CUserSettings& settings, int id) {
    int on = 1;
    settings.GetSound(&on);
    if (!on)
        return;
    std::string path;
    if (!GetUserSoundFile(settings, id, path) && !GetSoundInstallPath(id, path))
        return;
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    if (PlaySoundFunction play = SoundPlayer())
        play(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}
