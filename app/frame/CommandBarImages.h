#pragma once
// CCommandBarImages: the command bar's buttons as the bar draws them. Each
// picture in each state (normal, hot, pressed, disabled) is composed once on
// the background of that state, when first asked for, and kept until the bar
// goes. Paints may ask from more than one thread, so a picture is composed
// under a lock and never twice.
#include <windows.h>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

class CCommandBarImages {
public:
    enum State { kNormal, kHot, kPressed, kDisabled, kStateCount };
    // What a picture stands on: the plain buttons' backgrounds, the mode
    // buttons' warmer ones, or the mode background in every state.
    enum Backdrop { kPlainBackdrop, kModeBackdrop, kFixedModeBackdrop };
    // A button's picture fills the button; a picture between the buttons
    // keeps its own width at the button's height.
    enum Fit { kButtonBox, kOwnWidth };

    // Pictures and backgrounds are bitmap resources of module; every
    // composed picture has the button's size.
    CCommandBarImages(HINSTANCE module, SIZE button);
    ~CCommandBarImages();
    CCommandBarImages(const CCommandBarImages&) = delete;
    CCommandBarImages& operator=(const CCommandBarImages&) = delete;

    // A button's state from its state bits and whether the pointer is on it:
    // disabled before pressed or checked, before hot.
    static State StateOf(std::uint16_t buttonState, bool hot);
    // The background bitmap under a picture in a state.
    static const char* BackgroundName(Backdrop backdrop, State state);

    // The composed picture, null when the picture or its background can't
    // be loaded.
    HBITMAP Get(const std::string& picture, Backdrop backdrop, State state, Fit fit = kButtonBox);

    // A new bitmap of the size covered with the tile bitmap, or null; the
    // caller owns it.
    HBITMAP Tiled(const char* tile, SIZE size) const;

private:
    HBITMAP Compose(const std::string& picture, Backdrop backdrop, State state, Fit fit) const;

    HINSTANCE m_module;
    SIZE m_button;
    std::mutex m_lock;
    // By picture, backdrop and fit, one slot per state.
    std::map<std::tuple<std::string, Backdrop, Fit>, std::array<HBITMAP, kStateCount>> m_pictures;
};
