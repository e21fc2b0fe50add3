#pragma once
// The size a picture w x h is shown at in a box: its own when it fits,
// else scaled down into the box keeping its proportions.

struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize FitPictureInBox(int boxWidth, int boxHeight, int width, int height);
