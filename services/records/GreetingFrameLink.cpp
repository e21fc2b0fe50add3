/*
 * Holds one unowned pointer to the installed greeting frame, null until set.
 */
#include "services/records/GreetingFrameLink.h"

namespace {
IGreetingFrame* g_greetingFrame = nullptr;
}

void SetGreetingFrame(IGreetingFrame* frame) { g_greetingFrame = frame; }

IGreetingFrame* GreetingFrame() { return g_greetingFrame; }
