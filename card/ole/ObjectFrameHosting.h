#pragma once
// Makes and edits the objects of object frames for the card engine: a new
// frame's object from its description, and an object's verb, each ending in
// the storage bytes the frame keeps.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "layout/core/ObjectFrameHost.h"

// The object a description asks for (shown as an icon with `iconLabel` when
// it says so), written into `storage`; 0 or the engine's code (the object's
// program missing, or failing).
std::uint32_t MakeObjectStorage(std::span<const std::uint16_t> description, const std::u16string& iconLabel,
                                std::vector<std::uint8_t>& storage);
// Runs verb n of the stored object (n <= 0 the primary verb, n >= 1 the
// object's verb n - 1) and takes the storage it leaves; 0 or the code.
std::uint32_t RunStoredObjectVerb(const std::vector<std::uint8_t>& storage, int verb, HWND parent,
                                  std::vector<std::uint8_t>& after);

// Whether the stored object opens with its program answering.
bool IsStoredObjectReadable(const std::vector<std::uint8_t>& storage);

// What the stored object is (its class, icon, data format, link); false
// when its program does not answer.
bool ReadStoredObjectFacts(const std::vector<std::uint8_t>& storage, qn::pcx::ObjectFacts& facts);
// Converts the stored object, shows it as content or icon, or changes its
// link, and takes the storage it leaves; 0 or the engine's code.
std::uint32_t ApplyStoredObjectChange(const std::vector<std::uint8_t>& storage, const qn::pcx::ObjectChange& change,
                                      std::vector<std::uint8_t>& after);

// Hands the three to the card engine.
void InstallObjectFrameHost();
