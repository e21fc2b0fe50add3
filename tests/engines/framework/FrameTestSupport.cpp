/*
 * Routes the kIdOpen command of RecordingFrame to OnOpen, which counts it.
 */
#include "FrameTestSupport.h"

namespace fwtest {

FW_BEGIN_MESSAGE_MAP(RecordingFrame, CFwFrameWnd)
    FW_ON_COMMAND(kIdOpen, OnOpen)
FW_END_MESSAGE_MAP()

}  // namespace fwtest
