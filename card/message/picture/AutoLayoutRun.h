#pragma once
// One run of automatic layout on a card: the selected picture frame moved
// to its place and copied across the paper or its printable area as
// PlanAutoLayout says, every other copy mirrored when asked. The run is one
// undo step; a run that fails leaves the card as it was.
#include <cstdint>
#include <functional>

#include "layout/Pcx.h"

// Areas of this type are picture frames.
inline constexpr int kPictureAreaType = 5;

inline constexpr std::uint32_t kAutoLayoutNoPicture = 0x0F8011D5;
inline constexpr std::uint32_t kAutoLayoutTooLarge = 0x0F8011D7;
inline constexpr std::uint32_t kAutoLayoutOnlyPicture = 0x0F8011D8;
inline constexpr std::uint32_t kAutoLayoutKeep = 0x0F8011DE;
inline constexpr std::uint32_t kAutoLayoutFailed = 0x0101000A;
// Not a message: the user answered that the run should not go on.
inline constexpr std::uint32_t kAutoLayoutDeclined = 1;

struct AutoLayoutChoice {
    int type = 0;           // AutoLayoutType
    bool printable = false; // 印刷領域, else 用紙全面
    int mirror = 0;         // 0 none, 1 left and right, 2 top and bottom
};

// What the run shows while it copies (the progress dialog).
class IAutoLayoutProgress {
public:
    virtual ~IAutoLayoutProgress() = default;
    virtual void Begin(int total) = 0;
    // Step n of the total is done.
    virtual void Step(int n) = 0;
    virtual void End() = 0;
    // Between copies: let the card window paint.
    virtual void Pump() {}
};

struct AutoLayoutHooks {
    IAutoLayoutProgress* progress = nullptr;
    // Asks a question by message code; 5 is yes. Null: every answer is yes.
    std::function<int(std::uint32_t)> ask;
    // Whether the selection holds a frame that must not be copied along
    // (then only the picture frame is laid out, after asking).
    std::function<bool()> otherFramesBlocked;
};

// 0 when the copies were made, kAutoLayoutDeclined, or the code to show.
std::uint32_t RunAutoLayout(PCXDOC document, const AutoLayoutChoice& choice, const AutoLayoutHooks& hooks);
