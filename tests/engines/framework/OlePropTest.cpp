// Property exchange over archives; font and picture holders.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "OleTestSupport.h"
#include "framework/FwArchive.h"
#include "framework/FwFile.h"
#include "framework/FwFontHolder.h"
#include "framework/FwPictureHolder.h"
#include "framework/FwPropExchange.h"

namespace {

// Builds a stream the way the resource compiler lays it out.
class Bytes {
public:
    Bytes& U8(BYTE v) {
        data.push_back(v);
        return *this;
    }
    // Low byte first, and U32 does the same with its words: 0x00010002 is laid out as 02 00 01 00.
    Bytes& U16(WORD v) { return U8(LOBYTE(v)).U8(HIBYTE(v)); }
    Bytes& U32(DWORD v) { return U16(LOWORD(v)).U16(HIWORD(v)); }
    Bytes& Raw(const void* p, size_t n) {
        data.insert(data.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
        return *this;
    }
    std::vector<BYTE> data;
};

// The stock properties a control reads, in their order.
struct StockProps {
    DWORD version = 0;
    // The starting values differ from the defaults passed in Exchange, so a test can tell a field
    // that was given its default from one that was never touched.
    long extentX = -1;
    long extentY = -1;
    ULONG mask = 0;
    OLE_COLOR fore = 0x12345678;
    OLE_COLOR back = 0x12345678;
    CFwFontHolder font;
    BOOL enabled = FALSE;
    CString caption;

    // One routine serves both directions; px decides whether a value is read or written. The
    // archive holds values without their names, so the order of these calls is the stream format
    // and must not change.
    void Exchange(CFwPropExchange* px) {
        px->ExchangeVersion(version, 0x00010000, TRUE);
        FwPropLong(px, "_ExtentX", extentX, 0);
        FwPropLong(px, "_ExtentY", extentY, 0);
        // The mask has to be exchanged before the tests on it, since on loading it decides which
        // of the following properties are present. With 0x4D (0x40 + 0x08 + 0x04 + 0x01) these are
        // fore colour, back colour, font and enabled, but no caption.
        FwPropULong(px, "_StockProps", mask, 0);
        if (mask & 0x02) {
            FwPropString(px, "Caption", caption, "");
        }
        if (mask & 0x08) {
            FwPropColor(px, "ForeColor", fore, 0x80000008);
        }
        if (mask & 0x01) {
            FwPropColor(px, "BackColor", back, 0x80000005);
        }
        if (mask & 0x04) {
            FwPropFont(px, "Font", font);
        }
        if (mask & 0x40) {
            FwPropBool(px, "Enabled", enabled, TRUE);
        }
    }
};

// The text edit of dialog 341.
std::vector<BYTE> Dialog341() {
    // Four header values and two colours of four bytes each, then the byte 0xFF in the font's
    // place and one byte for enabled: 26 bytes in all.
    return Bytes().U32(0x00010002).U32(5927).U32(487).U32(0x4D).U32(0).U32(0x00FFFFFF).U8(0xFF).U8(1).data;
}

void Load(const std::vector<BYTE>& stream, StockProps& props) {
    CFwMemFile file(stream.data(), static_cast<UINT>(stream.size()));
    CFwArchive ar(&file, CFwArchive::load, 4096);
    CFwArchivePropExchange px(ar);
    EXPECT_TRUE(px.IsLoading());
    props.Exchange(&px);
}

std::vector<BYTE> Store(StockProps& props) {
    CFwMemFile file;
    {
        // The inner block ends the archive before the file is read, so that whatever it still
        // buffers has reached the file.
        CFwArchive ar(&file, CFwArchive::store, 4096);
        CFwArchivePropExchange px(ar);
        EXPECT_FALSE(px.IsLoading());
        props.Exchange(&px);
    }
    const BYTE* data = file.GetData();
    // Returns a copy, because the data belongs to the file object, which is destroyed on return.
    return std::vector<BYTE>(data, data + file.GetLength());
}

// Takes the OLE start and stop around each test from the base fixture. Objects local to a test
// body, such as font holders, are gone before TearDown stops OLE.
class PropExchangeTest : public oletest::OleTest {};

TEST_F(PropExchangeTest, Dialog341StreamReadExactlyAndWrittenBack) {
    std::vector<BYTE> stream = Dialog341();
    StockProps props;
    Load(stream, props);
    EXPECT_EQ(props.version, 0x00010002u);
    EXPECT_EQ(props.extentX, 5927);
    EXPECT_EQ(props.extentY, 487);
    EXPECT_EQ(props.mask, 0x4Du);
    EXPECT_EQ(props.fore, 0u);
    EXPECT_EQ(props.back, 0x00FFFFFFu);
    EXPECT_TRUE(props.enabled);
    ASSERT_NE(props.font.m_pFont, nullptr);  // no stored font: the default stays

    // Without a font the same bytes come out again.
    props.font.ReleaseFont();
    EXPECT_EQ(Store(props), stream);
}

TEST_F(PropExchangeTest, StoredFontBecomesAnOleFont) {
    CLSID stdFont = CLSID_StdFont;
    const char face[] = "\x82\x6C\x82\x72 \x96\xBE\x92\xA9";  // ＭＳ 明朝
    Bytes b;
    // The mask 0x04 selects the font alone, so its record starts right after the 16 header bytes.
    b.U32(0x00010001).U32(100).U32(200).U32(0x04).U8(0x00).Raw(&stdFont, 16);
    // A CY counts in units of 1/10000, so 120000 is 12 points. The face name follows its length in
    // bytes, not characters: 9 here, for four double-byte characters and a space.
    b.U8(1).U16(SHIFTJIS_CHARSET).U8(0x02).U16(FW_BOLD).U32(120000).U8(static_cast<BYTE>(strlen(face)));
    b.Raw(face, strlen(face)).U8(0xAA);
    StockProps props;
    Load(b.data, props);
    ASSERT_NE(props.font.m_pFont, nullptr);
    BSTR name = nullptr;
    CY size{};
    short weight = 0;
    short charset = 0;
    BOOL italic = FALSE;
    props.font.m_pFont->get_Name(&name);
    props.font.m_pFont->get_Size(&size);
    props.font.m_pFont->get_Weight(&weight);
    props.font.m_pFont->get_Charset(&charset);
    props.font.m_pFont->get_Italic(&italic);
    EXPECT_STREQ(CString(name), face);
    // get_Name hands over a new string that the caller must free.
    SysFreeString(name);
    EXPECT_EQ(size.int64, 120000);
    EXPECT_EQ(weight, FW_BOLD);
    EXPECT_EQ(charset, SHIFTJIS_CHARSET);
    EXPECT_TRUE(italic);
    EXPECT_NE(props.font.GetFontHandle(), nullptr);

    // And is written back as the same record.
    std::vector<BYTE> again = Store(props);
    b.data.pop_back();  // the byte after the font is not a property
    EXPECT_EQ(again, b.data);
}

TEST_F(PropExchangeTest, StringsWithTheLongerLengthForms) {
    struct Case {
        size_t length;
        size_t header;  // bytes before the text
    };
    // The cases sit on both sides of the switch: 254 still fits a one-byte length, 255 needs the
    // 0xFF mark and two more bytes, and 70000 exceeds 16 bits and takes a header of 7.
    for (Case c : {Case{0, 1}, Case{254, 1}, Case{255, 3}, Case{300, 3}, Case{70000, 7}}) {
        StockProps props;
        props.mask = 0x02;
        props.caption = CString(std::string(c.length, 'k').c_str());
        std::vector<BYTE> stream = Store(props);
        // The 16 are version, two extents and mask at four bytes each, so a length of 300 gives 16
        // + 3 + 300 = 319.
        ASSERT_EQ(stream.size(), 16 + c.header + c.length) << c.length;
        if (c.length >= 255) {
            EXPECT_EQ(stream[16], 0xFF);
        }
        StockProps back;
        Load(stream, back);
        EXPECT_EQ(static_cast<size_t>(back.caption.GetLength()), c.length);
    }
}

TEST_F(PropExchangeTest, StreamEndingEarlyKeepsTheDefaults) {
    std::vector<BYTE> stream = Dialog341();
    // Leaves 18 bytes: the full header and two of the fore colour's four bytes. A half-read value
    // must not show up; that property and the ones after it take the defaults given in Exchange.
    stream.resize(4 + 4 + 4 + 4 + 2);  // the fore colour is cut off
    StockProps props;
    Load(stream, props);
    EXPECT_EQ(props.mask, 0x4Du);
    EXPECT_EQ(props.fore, 0x80000008u);
    EXPECT_EQ(props.back, 0x80000005u);
    EXPECT_TRUE(props.enabled);

    StockProps none;
    // The mask falls back to 0 as well, so none of the optional properties is even asked for.
    Load({}, none);
    EXPECT_EQ(none.version, 0x00010000u);  // the caller's default version
    EXPECT_EQ(none.extentX, 0);
}

TEST_F(PropExchangeTest, PictureHolderFromBitmapAndIcon) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 48, 24);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    CFwPictureHolder picture;
    EXPECT_EQ(picture.GetType(), PICTYPE_UNINITIALIZED);
    ASSERT_TRUE(picture.CreateFromBitmap(bitmap));
    EXPECT_EQ(picture.GetType(), PICTYPE_BITMAP);
    long w = 0;
    long h = 0;
    ASSERT_TRUE(picture.GetSize(&w, &h));
    // Sizes are in units of 0.01 mm, 2540 to the inch. At 96 dpi, 48 pixels give 48 * 2540 / 96 =
    // 1270; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(w, MulDiv(48, 2540, dpiX), 2);
    SIZE pixels{};
    ASSERT_TRUE(picture.GetPixelSize(nullptr, &pixels));
    EXPECT_EQ(pixels.cx, 48);
    EXPECT_EQ(pixels.cy, 24);

    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateBitmap(48, 24, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory, target);
    EXPECT_TRUE(picture.Render(memory, RECT{0, 0, 48, 24}));
    // The target bitmap must be out of the DC before it is deleted, as a selected bitmap cannot be
    // deleted.
    SelectObject(memory, old);
    DeleteObject(target);
    DeleteDC(memory);

    // Reuses the holder that still has the bitmap; the new picture has to replace it. LoadIcon
    // returns a shared system icon, which the test does not own.
    ASSERT_TRUE(picture.CreateFromIcon(LoadIcon(nullptr, IDI_APPLICATION), FALSE));
    EXPECT_EQ(picture.GetType(), PICTYPE_ICON);
    EXPECT_FALSE(picture.CreateFromBitmap(nullptr));
}

}  // namespace
