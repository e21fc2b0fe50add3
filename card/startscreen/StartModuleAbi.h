#pragma once
// What the program and its start-screen module share: the module's exports,
// the request record a showing fills, the info blocks and the callback the
// program calls when an action of the screen has been run.
#include <windows.h>

#include <cstdint>

namespace startmodule {

// The module's base names: one with sample sets installed, one without.
inline constexpr char kSampleModule[] = "PTADEFGM.DLL";
inline constexpr char kNoSampleModule[] = "PTANULGM.DLL";
// Both info blocks start with this word.
inline constexpr std::uint32_t kInfoHeader = 0x00010001;
inline constexpr std::uint32_t kVersion = 0x00010000;

// Actions of the screen (the showing's result, or what the program is asked to run).
enum Action : int {
    kFrontSide = 0,
    kBackSide = 4,
    kSampleSwitch = 5,
    kAddressBook = 6,
    kNewCard = 7,
    kContinueDraft = 8,
    kZipCodeData = 9,   // the postal-code data's download page
    kTroubleHelp = 11,  // 困ったときは
    kSoundSwitch = 12,
    kModuleLink = 13,   // the screen's own web page
    kImportOtherFormat = 14,  // the address book, then the import navigator
    kAddressBookDeposit = 16,  // the address book, then the deposit
};

// Bits of the request's flags word.
inline constexpr std::int32_t kRequestDoNotShowAgain = 1;

// Filled by a showing: the parameter of the result, flags, a spare word and a text.
struct Request {
    std::int32_t parameter;
    std::int32_t flags;
    std::int32_t reserved;
    char text[260];
};

// The module's callback: the program calls Done once it has run an action
// the module asked for, and the module then ends its screen with it.
struct Callback {
    void(WINAPI* done)(Callback* self, int action);
};

// What GM_GetInfoData writes: the header and the module's one callback, so
// that the program accepts only records carrying that callback.
struct ModuleInfo {
    std::uint32_t header;
    std::uint32_t version;
    Callback* callback;
};

// The record the module hands the main window with "GM_WM_COMMAND": the
// action at byte 6, the callback at byte 22 (packed, as the window reads it).
inline constexpr std::size_t kRecordActionOffset = 6;
inline constexpr std::size_t kRecordCallbackOffset = 22;
inline constexpr char kCommandMessage[] = "GM_WM_COMMAND";
inline constexpr WPARAM kRunAction = 1;
inline constexpr WPARAM kAskAction = 2;

using GetTargetAppNameFn = const char*(WINAPI*)();
using GetVersionFn = std::uint32_t(WINAPI*)();
using IsValidSoundFn = BOOL(WINAPI*)();
using IsSoundEnabledFn = BOOL(WINAPI*)();
using EnableSoundFn = BOOL(WINAPI*)(BOOL on);
using DoModalFn = int(WINAPI*)(HWND owner, int b, int c, Request* request);
using GetDefaultTitleFn = int(WINAPI*)(char* buffer, int size);
using GetInfoDataFn = int(WINAPI*)(void* buffer, int size);
using SetInfoDataFn = BOOL(WINAPI*)(const void* block, int size);

}  // namespace startmodule
