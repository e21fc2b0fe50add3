#pragma once
// The settings store of the process, over the registry: user stores under
// HKCU "Software\Corvanta\<name>", machine stores under HKLM. These are the
// entries the profile classes call (ordinals in misc/core/Ordinals.h); see
// misc/core/SettingsStore.h for the results and the flag word.
#include <windows.h>

#include <cstdint>

#include "misc/core/SettingsStore.h"

namespace qn::misc {

SettingsStore& ProcessSettingsStore();

std::uint32_t OpenUserStore(const char* name, std::uint32_t flags);                 // 594
std::uint32_t OpenUserKey(std::uint32_t store, const char* keyPath);                 // 595
void CloseUser(std::uint32_t handle);                                                 // 596
int GetUserString(std::uint32_t h, const char* keyPath, const char* name, char* buf,
                  std::uint32_t* size);                                               // 597
int GetUserBinary(std::uint32_t h, const char* keyPath, const char* name, void* buf,
                  std::uint32_t* size);                                               // 598
int GetUserInt(std::uint32_t h, const char* keyPath, const char* name, std::int32_t* out);  // 599
int SetUserString(std::uint32_t h, const char* keyPath, const char* name, const char* text);  // 600
int SetUserBinary(std::uint32_t h, const char* keyPath, const char* name, const void* data,
                  std::uint32_t len);                                                 // 601
int SetUserInt(std::uint32_t h, const char* keyPath, const char* name, std::int32_t value);  // 602
int DeleteUserTree(std::uint32_t h, const char* keyPath);                            // 603
int EnumUserSubKey(std::uint32_t h, std::uint32_t index, char* buf, std::uint32_t* size);  // 605

std::uint32_t OpenMachineStore(const char* name);                                    // 607
void CloseMachine(std::uint32_t handle);                                              // 608
std::uint32_t OpenMachineKey(std::uint32_t store, const char* keyPath);              // 619
int GetMachineString(std::uint32_t h, const char* keyPath, const char* name, char* buf,
                     std::uint32_t* size);                                            // 609
int GetMachineBinary(std::uint32_t h, const char* keyPath, const char* name, void* buf,
                     std::uint32_t* size);                                            // 610
int GetMachineInt(std::uint32_t h, const char* keyPath, const char* name, std::int32_t* out);  // 611
int EnumMachineSubKey(std::uint32_t h, std::uint32_t index, char* buf, std::uint32_t* size);  // 612

// 521: a string below "Software\Corvanta" of HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE, creating missing keys; other hives fail.
int WriteMakerString(HKEY hive, const char* keyPath, const char* name, const char* text);

}  // namespace qn::misc
