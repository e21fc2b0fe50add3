#pragma once
// Reading a picture file into a thumbnail: the one place the image list
// decodes pictures (BMP, JPEG, GIF, PNG, WMF and EMF, told apart by their
// content). It runs on the thumbnail thread, never on the window's.
#include <windows.h>

#include <string>

struct QxThumbnail {
    HBITMAP bitmap = nullptr;  // owned by the receiver; null without a picture
    int width = 0;
    int height = 0;
    int format = 255;          // PictureFormat, 0 for good, 255 to try again
    bool opaque = true;
    // 0 made, 1 unknown content, 2 not opened or not decoded, 3 box too small
    int result = 2;
    std::wstring fullPath;
};

// Decodes path and scales it to fit (boxWidth, boxHeight), keeping its
// aspect, over background.
QxThumbnail LoadThumbnail(const std::wstring& path, int boxWidth, int boxHeight, COLORREF background);
