#pragma once
// Draws object frames from their storage bytes: each object is read once and
// kept while its bytes stay the same, so that painting a card again does not
// read every object again. Objects that cannot be read draw the placeholder.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CEmbeddedObject;
class CObjectStorage;

class CObjectFramePictures {
public:
    CObjectFramePictures();
    ~CObjectFramePictures();
    CObjectFramePictures(const CObjectFramePictures&) = delete;
    CObjectFramePictures& operator=(const CObjectFramePictures&) = delete;

    void Paint(HDC dc, const RECT& frame, const std::vector<std::uint8_t>& storage);
    // How many objects are held now.
    std::size_t Held() const { return held_.size(); }

private:
    struct Entry;
    const Entry& Find(const std::vector<std::uint8_t>& storage);

    static constexpr std::size_t kMostHeld = 32;
    std::deque<std::unique_ptr<Entry>> held_;
};

// Makes the card engine draw object frames (screen, pictures and paper)
// through one shared CObjectFramePictures.
void InstallObjectFramePictures();
