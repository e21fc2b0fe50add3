#pragma once
// Where automatic layout puts the copies of a picture frame: in a row, a
// column, along a diagonal or round the edge of a rectangle (the paper or
// its printable area), with equal gaps. Arithmetic only; the run that makes
// the copies on a card is CAutoLayoutRun.
#include <vector>

#include "layout/core/PcxRecords.h"

enum AutoLayoutType : int {
    kLayoutRow = 0,           // left to right
    kLayoutColumn = 1,        // top to bottom
    kLayoutDiagonalDown = 2,  // top-left corner down to the right
    kLayoutDiagonalLeft = 3,  // top-right corner down to the left
    kLayoutEdge = 4,          // top row, right column, bottom row, left column
    kLayoutTypeCount = 6,     // type 5 is stored but never run
};

struct AutoLayoutPlan {
    bool fits = false;           // false: the frame is larger than the rectangle
    PcxRect source{};            // where the frame itself goes
    std::vector<PcxRect> copies; // the copies, in the order they are made
    int progressTotal = 0;       // steps of the progress bar (the source is the first)
};

// The plan for frame in target. A frame without width or height does not
// fit anywhere (there is nothing to count copies of).
AutoLayoutPlan PlanAutoLayout(int type, const PcxRect& frame, const PcxRect& target);

// Copies with an odd running number (1st, 3rd ...) are mirrored.
inline bool IsMirroredCopy(int runningNumber) { return runningNumber % 2 == 1; }
