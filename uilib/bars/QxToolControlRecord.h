#pragma once
// The description of a control hosted on a toolbar's window item that
// travels with the item when it is dragged to another bar ("CT"), behind a
// 12-byte header that says how the source bar turns its controls.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct ToolControlRecord {
    // The header.
    std::uint32_t followsDocking = 0;  // the source bar turns its controls with its docking side
    std::uint32_t vertical = 0;        // the source's controls stood vertical
    // The record.
    std::uint16_t index = 0;  // of the item in the source bar
    std::uint32_t childId = 0;
    std::uint32_t style = 0, exStyle = 0;
    std::uint16_t width = 0, height = 0;
    std::wstring className;
};

std::vector<std::uint8_t> WriteToolControlRecord(const ToolControlRecord& record);
// False when the bytes are not such a record (tag, lengths, name).
bool ReadToolControlRecord(const std::uint8_t* data, size_t size, ToolControlRecord& out);
