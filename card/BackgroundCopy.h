#pragma once
// A copy of a card's background that owns its arrays and picture path, so
// that setting it again does not read what the engine frees meanwhile, and
// so that a new picture can be put into it.
#include <string_view>

#include "layout/Pcx.h"

class CBackgroundCopy {
public:
    explicit CBackgroundCopy(const PcxDocBackground& source);
    ~CBackgroundCopy();
    CBackgroundCopy(const CBackgroundCopy&) = delete;
    CBackgroundCopy& operator=(const CBackgroundCopy&) = delete;

    const PcxDocBackground* get() const { return &m_value; }
    PcxDocBackground& value() { return m_value; }
    // Replaces the picture path; false when out of memory (the old one is kept).
    bool SetPicturePath(std::wstring_view path);

private:
    PcxDocBackground m_value;
};
