#pragma once
// Reading picture files into packed DIBs: BMP (Windows and OS/2 headers),
// PNG (libpng), JPEG and GIF (the Windows imaging component), and Windows,
// placeable and enhanced metafiles drawn at the size asked for. Every loader
// gives an empty DIB for a damaged, cut or unknown file and loads nothing.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "card/PictureDib.h"
#include "card/PngDibReader.h"

CPictureDib LoadBmpFile(std::span<const std::uint8_t> bytes);
// JPEG and GIF (the first frame; transparent pixels show the background).
CPictureDib LoadJpegPicture(std::span<const std::uint8_t> bytes);
CPictureDib LoadGifPicture(std::span<const std::uint8_t> bytes, COLORREF background);
// A metafile drawn into a DIB of the box (its own size for an empty box;
// fitted into the box with fit).
CPictureDib LoadMetafilePicture(const std::filesystem::path& path, SIZE box, int bitCount, COLORREF background,
                                bool fit);
// An enhanced metafile drawn into a new DIB over the background colour.
CPictureDib RenderEmfToDib(HENHMETAFILE metafile, int width, int height, int bitCount, COLORREF background);

// The loader by the file's first bytes (metafiles by path); empty when the
// file is no picture of these formats.
CPictureDib LoadPictureFile(const std::filesystem::path& path, COLORREF background);
