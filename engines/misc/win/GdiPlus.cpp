// The functions of GDI+ the program and its tests call, each forwarded to gdiplus.dll
// loaded from the system folder on the first call (SystemLibrary.h says
// why): no screen of a start draws a picture through it, and loading it
// with the program cost every start 5-7 ms. The header's classes call these
// by their own names, so they stand in for the library's import. Without
// the library each fails as GDI+ does (GenericError, no memory).
#include "misc/win/GdiPlus.h"

#include <windows.h>

#include <gdiplus.h>

#include "misc/win/SystemLibrary.h"

namespace qn::misc {

// Must succeed before other GDI+ calls are of use, since GDI+ refuses to work in a process where
// GdiplusStartup has not run. Callers test the answer rather than assume it.
bool StartGdiPlus()
{
    // The static's initialiser runs once, on the first call; threads arriving meanwhile wait for
    // it to end. Failure is kept as firmly as success: when the first start returns false, later
    // calls return false without trying again.
    static const bool started = [] {
        // The token is what GdiplusShutdown would need. It is dropped when the lambda returns, so
        // this start is not undone by any later call here.
        ULONG_PTR token = 0;
        // The default constructor asks for version 1 with GDI+'s own background thread left on.
        // That is why the output argument below may be null: it is required only when that thread
        // is suppressed.
        Gdiplus::GdiplusStartupInput input;
        // This goes through the GdiplusStartup forwarder defined further down. Without the library
        // that forwarder returns GenericError, which is not Ok, so the start simply reports false.
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

}  // namespace qn::misc

namespace Gdiplus {
namespace DllExports {

// Defines one exported function. Parameters and arguments come with their own parentheses, so the
// commas inside them do not split the macro's arguments. For GdipGetImageWidth, #name becomes the
// export name to look up, decltype(&name) the pointer type with its calling convention, and the
// body ends in call(image, width). Each function has its own static pointer, looked up once; a
// null result is kept too, so that function goes on returning its failed value. Output arguments
// are then left unwritten, so callers must test the status before reading them.
#define QN_GDIPLUS_CALL(result, name, failed, parameters, arguments)                                   \
    result WINGDIPAPI name parameters                                                                \
    {                                                                                                \
        static const auto call = qn::misc::SystemFunction<decltype(&name)>(L"gdiplus.dll", #name); \
        return call ? call arguments : failed;                                                       \
    }

extern "C" {

// An extern "C" function is the same function whichever namespace declares it, so these
// definitions satisfy the declarations in gdiplus.h. A new entry must repeat the header's
// parameter list and pass the arguments in the same order. The third macro argument has to suit
// the result type: GenericError for a status, nullptr for GdipAlloc, and (void)0 for the VOID
// functions, where both arms of the conditional must be void.
QN_GDIPLUS_CALL(GpStatus, GdiplusStartup, GenericError,
                (ULONG_PTR * token, GDIPCONST GdiplusStartupInput* input, GdiplusStartupOutput* output),
                (token, input, output))
QN_GDIPLUS_CALL(VOID, GdiplusShutdown, (void)0, (ULONG_PTR token), (token))
QN_GDIPLUS_CALL(VOID*, GdipAlloc, nullptr, (size_t size), (size))
QN_GDIPLUS_CALL(VOID, GdipFree, (void)0, (VOID * memory), (memory))
QN_GDIPLUS_CALL(GpStatus, GdipBitmapLockBits, GenericError,
                (GpBitmap * bitmap, GDIPCONST GpRect* rect, UINT flags, PixelFormat format, BitmapData* data),
                (bitmap, rect, flags, format, data))
QN_GDIPLUS_CALL(GpStatus, GdipBitmapUnlockBits, GenericError, (GpBitmap * bitmap, BitmapData* data),
                (bitmap, data))
QN_GDIPLUS_CALL(GpStatus, GdipBitmapSetResolution, GenericError, (GpBitmap * bitmap, REAL x, REAL y),
                (bitmap, x, y))
QN_GDIPLUS_CALL(GpStatus, GdipCloneBitmapAreaI, GenericError,
                (INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* source, GpBitmap** clone),
                (x, y, width, height, format, source, clone))
QN_GDIPLUS_CALL(GpStatus, GdipCloneImage, GenericError, (GpImage * image, GpImage** clone), (image, clone))
QN_GDIPLUS_CALL(GpStatus, GdipCreateBitmapFromHBITMAP, GenericError,
                (HBITMAP source, HPALETTE palette, GpBitmap** bitmap), (source, palette, bitmap))
QN_GDIPLUS_CALL(GpStatus, GdipCreateBitmapFromStream, GenericError, (IStream * stream, GpBitmap** bitmap),
                (stream, bitmap))
QN_GDIPLUS_CALL(GpStatus, GdipCreateBitmapFromFile, GenericError, (GDIPCONST WCHAR * file, GpBitmap** bitmap),
                (file, bitmap))
QN_GDIPLUS_CALL(GpStatus, GdipCreateBitmapFromFileICM, GenericError,
                (GDIPCONST WCHAR * file, GpBitmap** bitmap), (file, bitmap))
QN_GDIPLUS_CALL(GpStatus, GdipCreateBitmapFromScan0, GenericError,
                (INT width, INT height, INT stride, PixelFormat format, BYTE* pixels, GpBitmap** bitmap),
                (width, height, stride, format, pixels, bitmap))
QN_GDIPLUS_CALL(GpStatus, GdipBitmapGetPixel, GenericError, (GpBitmap * bitmap, INT x, INT y, ARGB* colour),
                (bitmap, x, y, colour))
QN_GDIPLUS_CALL(GpStatus, GdipBitmapSetPixel, GenericError, (GpBitmap * bitmap, INT x, INT y, ARGB colour),
                (bitmap, x, y, colour))
QN_GDIPLUS_CALL(GpStatus, GdipCreateMetafileFromStream, GenericError,
                (IStream * stream, GpMetafile** metafile), (stream, metafile))
QN_GDIPLUS_CALL(GpStatus, GdipDisposeImage, GenericError, (GpImage * image), (image))
QN_GDIPLUS_CALL(GpStatus, GdipGetImageFlags, GenericError, (GpImage * image, UINT* flags), (image, flags))
QN_GDIPLUS_CALL(GpStatus, GdipGetImageWidth, GenericError, (GpImage * image, UINT* width), (image, width))
QN_GDIPLUS_CALL(GpStatus, GdipGetImageHeight, GenericError, (GpImage * image, UINT* height), (image, height))
QN_GDIPLUS_CALL(GpStatus, GdipGetImagePixelFormat, GenericError, (GpImage * image, PixelFormat* format),
                (image, format))
QN_GDIPLUS_CALL(GpStatus, GdipGetImagePaletteSize, GenericError, (GpImage * image, INT* size), (image, size))
QN_GDIPLUS_CALL(GpStatus, GdipGetImagePalette, GenericError,
                (GpImage * image, ColorPalette* palette, INT size), (image, palette, size))
QN_GDIPLUS_CALL(GpStatus, GdipGetImageEncodersSize, GenericError, (UINT * count, UINT* size), (count, size))
QN_GDIPLUS_CALL(GpStatus, GdipGetImageEncoders, GenericError, (UINT count, UINT size, ImageCodecInfo* encoders),
                (count, size, encoders))
QN_GDIPLUS_CALL(GpStatus, GdipSaveImageToFile, GenericError,
                (GpImage * image, GDIPCONST WCHAR* file, GDIPCONST CLSID* encoder,
                 GDIPCONST EncoderParameters* parameters),
                (image, file, encoder, parameters))
QN_GDIPLUS_CALL(GpStatus, GdipSaveImageToStream, GenericError,
                (GpImage * image, IStream* stream, GDIPCONST CLSID* encoder, GDIPCONST EncoderParameters* parameters),
                (image, stream, encoder, parameters))
QN_GDIPLUS_CALL(GpStatus, GdipCreateFromHDC, GenericError, (HDC dc, GpGraphics** graphics), (dc, graphics))
QN_GDIPLUS_CALL(GpStatus, GdipDeleteGraphics, GenericError, (GpGraphics * graphics), (graphics))
QN_GDIPLUS_CALL(GpStatus, GdipGraphicsClear, GenericError, (GpGraphics * graphics, ARGB colour),
                (graphics, colour))
QN_GDIPLUS_CALL(GpStatus, GdipSetInterpolationMode, GenericError,
                (GpGraphics * graphics, InterpolationMode mode), (graphics, mode))
QN_GDIPLUS_CALL(GpStatus, GdipDrawImageRectI, GenericError,
                (GpGraphics * graphics, GpImage* image, INT x, INT y, INT width, INT height),
                (graphics, image, x, y, width, height))

}  // extern "C"

#undef QN_GDIPLUS_CALL

}  // namespace DllExports

// The JPEG quality parameter's name, which the import library holds with
// the imports.
extern "C" const GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};

}  // namespace Gdiplus
