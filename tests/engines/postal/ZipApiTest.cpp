// The ZIP_* functions and the dialog under Wine, on the test extract.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "PostalTestSupport.h"
#include "TestSupport.h"
#include "postal/core/AddressSplitter.h"
#include "postal/core/ZipLibrary.h"
#include "postal/win/ZipApi.h"
#include "postal/win/ZipDialog.h"
#include "runtime/core/SprArray.h"

using postaltest::U8;

namespace {

// Widens the path one char at a time, which gives the right text only for an ASCII path.
std::u16string Folder()
{
    const std::string f = postaltest::ExtractFolder();
    return std::u16string(f.begin(), f.end());
}

// A value that is not text gets a marker of its own, so a test can tell an untouched result from
// an empty string.
std::string TextOf(const CSprData& v)
{
    return v.Tag() == qn::spr::kTagString ? U8(v.TextView()) : std::string("<not text>");
}

// A key that is absent reads as "<missing>", which keeps it apart from an element that exists but
// holds no text.
std::string Item(const CSprData& list, std::int32_t key)
{
    const CSprData* v = list.Find(key);
    return v ? TextOf(*v) : std::string("<missing>");
}

// Each test opens the extract once and closes it again.
class ZipApi : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ZIP_OpenDic(Folder().c_str()), 0); }
    void TearDown() override
    {
        // The library is one instance for the whole process, so a test that left an extra open
        // behind would change the tests after it. The count of 0 catches that here.
        ZIP_CloseDic();
        ASSERT_EQ(qn::postal::CZipLibrary::Instance().OpenCount(), 0);
    }
};

// Opens are counted: after two opens and one close the lookup still answers, and only the second
// close makes the same call return -1.
TEST(ZipApiOpen, OpenTwiceCloseOnceStaysOpen)
{
    ASSERT_EQ(ZIP_OpenDic(Folder().c_str()), 0);
    ASSERT_EQ(ZIP_OpenDic(Folder().c_str()), 0);
    ZIP_CloseDic();
    CSprString code(u"1000001");
    CSprData out;
    EXPECT_EQ(ZIP_GetAddress(&code, &out, 1), 0);
    ZIP_CloseDic();
    EXPECT_EQ(ZIP_GetAddress(&code, &out, 1), -1);
}

TEST(ZipApiOpen, MissingAndDamagedDictionariesGiveTheirCodes)
{
    pctest::TempDir dir;
    const std::wstring missing = (dir / "nothing-here").wstring();
    // wchar_t has 16 bits on Windows, so the path can be passed on as char16_t. A missing folder
    // and a damaged file give the same message number, while a null folder gives -1, and none of
    // them may raise the open count.
    EXPECT_EQ(ZIP_OpenDic(reinterpret_cast<const char16_t*>(missing.c_str())), 0x01010A10);
    pctest::WriteFileBytes(dir / "zipdic.bin", std::string(4096, 'x'));
    const std::wstring damaged = dir.path().wstring();
    EXPECT_EQ(ZIP_OpenDic(reinterpret_cast<const char16_t*>(damaged.c_str())), 0x01010A10);
    EXPECT_EQ(ZIP_OpenDic(nullptr), -1);
    EXPECT_EQ(qn::postal::CZipLibrary::Instance().OpenCount(), 0);
}

TEST_F(ZipApi, AddressOfACode)
{
    CSprString code(u"100-0001");
    CSprData out;
    ASSERT_EQ(ZIP_GetAddress(&code, &out, 1), 0);
    EXPECT_EQ(TextOf(out), "東京都千代田区千代田");
    // The last argument decides whether the prefecture is kept: 1 gives 東京都千代田区千代田, 0 gives
    // 千代田区千代田. The same output value is reused, so the second call must replace the first answer.
    ASSERT_EQ(ZIP_GetAddress(&code, &out, 0), 0);
    EXPECT_EQ(TextOf(out), "千代田区千代田");
    // Five digits are not a whole postal code, and a null code is refused with the same -1.
    CSprString bad(u"10000");
    EXPECT_EQ(ZIP_GetAddress(&bad, &out, 1), -1);
    EXPECT_EQ(ZIP_GetAddress(nullptr, &out, 1), -1);
}

TEST_F(ZipApi, CodeOfAnAddressSimpleAndAsList)
{
    CSprString address(u"東京都千代田区霞が関３－２－５霞が関ビル２３階");
    CSprData simple;
    ASSERT_EQ(ZIP_GetZipCode(&address, &simple), 0);
    EXPECT_EQ(TextOf(simple), "100-6023");  // the floor: no company is named
    CSprString named(u"東京都千代田区霞が関３－２－５霞が関ビル２３階　株式会社ＪＴＢ法人東京　霞が関営業部");
    ASSERT_EQ(ZIP_GetZipCode(&named, &simple), 0);
    EXPECT_EQ(TextOf(simple), "100-6051");  // the company's own code

    CSprData list;
    // Element 1 is the code and element 2 the place it was found for. With 0 as the last argument
    // the place comes without 東京都.
    ASSERT_EQ(ZIP_GetZipCode2(&address, &list, 0), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(Item(list, 1), "100-6023");
    EXPECT_EQ(Item(list, 2), "千代田区霞が関");  // the house numbers stand between town and building

    // Several places: its own answer, and the result is left alone.
    CSprString ambiguous(u"北海道札幌市中央区大通西");
    EXPECT_EQ(ZIP_GetZipCode2(&ambiguous, &list, 1), kZipSeveralPlaces);
    // Still the code from the successful call above, which shows that the ambiguous one did not
    // clear or refill the list.
    EXPECT_EQ(Item(list, 1), "100-6023");
    CSprData untouched;
    EXPECT_EQ(ZIP_GetZipCode(&ambiguous, &untouched), kZipSeveralPlaces);
    EXPECT_EQ(TextOf(untouched), "<not text>");
    CSprString nowhere(u"どこでもない");
    EXPECT_EQ(ZIP_GetZipCode(&nowhere, &untouched), -1);
}

TEST_F(ZipApi, CompanyListsHaveExactlyThreeElements)
{
    CSprString code(u"1006051");
    CSprData out;
    ASSERT_EQ(ZIP_GetCorp(&code, &out, 1, 1), 0);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(Item(out, 1), "(株)　ＪＴＢ法人東京　霞が関営業部");
    EXPECT_EQ(Item(out, 2), "東京都千代田区霞が関");
    EXPECT_EQ(Item(out, 3), "３－２－５霞が関ビル２３階");

    // Written with 株式会社 and a narrow space, where the dictionary shows (株) and wide spaces. The
    // company must be found all the same, so the match cannot be on the raw text.
    CSprString name(u"株式会社ＪＴＢ法人東京 霞が関営業部");
    ASSERT_EQ(ZIP_GetCorpCode(&name, &out, 0), 0);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(Item(out, 1), "100-6051");
    EXPECT_EQ(Item(out, 2), "千代田区霞が関");
}

TEST_F(ZipApi, TheTwoListCallsTakeTheirListsInDifferentOrders)
{
    CSprData names;
    CSprData readings;
    CSprData keys;
    ASSERT_EQ(ZIP_GetPrefectureList(0, &names, &readings, &keys), 0);
    ASSERT_EQ(names.Count(), 47);
    EXPECT_EQ(Item(names, 1), "北海道");
    EXPECT_EQ(Item(readings, 1), "ﾎｯｶｲﾄﾞｳ");
    // Lists count from 1, and 東京都 is element 13. Its key must equal the one found from the name,
    // so that a caller may start from either the list or the text.
    EXPECT_EQ(keys.Find(13)->ToInt32(), [] {
        CSprString tokyo(u"東京都");
        return ZIP_GetLowestTimeiKey(&tokyo);
    }());

    CSprString text(u"東京都千代田区");
    // The key belongs to the deepest place the text names, here the city and not the prefecture,
    // so the list below it holds towns.
    const int city = ZIP_GetLowestTimeiKey(&text);
    ASSERT_GT(city, 0);
    CSprData townNames;
    CSprData townKeys;
    CSprData townReadings;
    // Keys before readings here.
    ASSERT_EQ(ZIP_GetLowerTimeiListByKey(city, &townNames, &townKeys, &townReadings, 3), 3);
    ASSERT_GT(townNames.Count(), 3);
    EXPECT_EQ(townKeys.Find(1)->Tag(), static_cast<std::uint32_t>(qn::spr::kTagLong));
    EXPECT_EQ(townReadings.Find(1)->Tag(), static_cast<std::uint32_t>(qn::spr::kTagString));
    bool found = false;
    for (std::int32_t i = 1; i <= townNames.Count(); ++i) {
        if (Item(townNames, i) == "千代田") {
            found = true;
            EXPECT_EQ(Item(townReadings, i), "ﾁﾖﾀﾞ");
            CSprData below;
            // One list can stand in for all three outputs because the call is expected to fail and
            // nothing is read from it afterwards.
            EXPECT_EQ(ZIP_GetLowerTimeiListByKey(townKeys.Find(i)->ToInt32(), &below, &below, &below, 3), -1);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(ZIP_GetLowerTimeiListByKey(0, &townNames, &townKeys, &townReadings, 3), -1);
}

TEST_F(ZipApi, SeperateAddressTwoCallProtocol)
{
    const char16_t* text = u"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号";
    // With a null buffer the call only reports how many bytes the parts need. The second call must
    // pass the same text and a block of at least that size, since the function is given no buffer
    // length.
    const int size = ZIP_SeperateAddress(text, nullptr);
    ASSERT_GT(size, 8);
    std::vector<unsigned char> block(static_cast<std::size_t>(size));
    ASSERT_EQ(ZIP_SeperateAddress(text, block.data()), size);
    const auto parts = qn::postal::DecodeAddressParts(block.data(), block.size());
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->size(), 7u);
    EXPECT_EQ((*parts)[0].kind, 1u);
    EXPECT_EQ((*parts)[4].kind, 32u);
    EXPECT_EQ(U8((*parts)[4].text), "3丁目");

    // A filling call for another text than the size request writes only a zero size word.
    std::vector<unsigned char> small(16, 0xEE);
    ZIP_SeperateAddress(u"東京都", nullptr);
    ZIP_SeperateAddress(u"東京都千代田区千代田一丁目一番一号 とても長い建物の名前", small.data());
    EXPECT_EQ(small[0] | small[1] | small[2] | small[3], 0);
    EXPECT_EQ(small[8], 0xEE);
}

// The dialog, driven through its test hook.
void CALLBACK ChooseFirstRow(HWND dialog)
{
    HWND list = GetDlgItem(dialog, qn::postal::kIdcZipResults);
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Posted and not sent, so the OK command waits in the message queue and does not close the
    // dialog in the middle of the hook.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

void CALLBACK Cancel(HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK ChooseTownFromLists(HWND dialog)
{
    // 東京都 -> 千代田区, then the first row of its codes.
    HWND pref = GetDlgItem(dialog, qn::postal::kIdcZipPrefecture);
    // Combo box rows count from 0, so row 12 is the thirteenth prefecture, 東京都. CB_SETCURSEL does
    // not raise CBN_SELCHANGE by itself, so the notification is sent by hand. It is sent and not
    // posted because the city list must be filled before the search below.
    SendMessageW(pref, CB_SETCURSEL, 12, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(qn::postal::kIdcZipPrefecture, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(pref));
    HWND city = GetDlgItem(dialog, qn::postal::kIdcZipCity);
    // A start index of -1 searches the whole list from its top, and the match must be exact, so a
    // longer name that begins with 千代田区 is not taken.
    const auto chiyoda = SendMessageW(city, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(L"千代田区"));
    SendMessageW(city, CB_SETCURSEL, static_cast<WPARAM>(chiyoda), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(qn::postal::kIdcZipCity, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(city));
    ChooseFirstRow(dialog);
}

// Builds the dialog's input list: element 1 is the code, 2 the address and 3 the company. Unused
// ones are passed as empty text.
CSprData Query(std::u16string_view code, std::u16string_view address, std::u16string_view company)
{
    CSprData q;
    q.At(1).SetText(code);
    q.At(2).SetText(address);
    q.At(3).SetText(company);
    return q;
}

// Runs the dialog with a hook in place of the user.
int RunDialog(qn::postal::ZipDialogTestHook hook, int mode, const CSprData& query, int kind, CSprData& result)
{
    qn::postal::SetZipDialogTestHook(hook);
    const int confirmed = qn::postal::OpenZipDialog(mode, &query, kind, &result);
    // The hook is global to the dialog code and is taken away again, so that a later dialog is not
    // driven by this test's function.
    qn::postal::SetZipDialogTestHook(nullptr);
    return confirmed;
}

TEST_F(ZipApi, DialogConfirmedFillsFourElements)
{
    CSprData result;
    EXPECT_NE(RunDialog(&ChooseFirstRow, qn::postal::kZipDialogAddressMode, Query(u"1000005", u"", u""), 1, result), 0);
    ASSERT_EQ(result.Count(), 4);
    EXPECT_EQ(Item(result, 1), "100-0005");
    EXPECT_EQ(Item(result, 2), "東京都千代田区丸の内");
    EXPECT_EQ(Item(result, 4), "");
    // The fixture holds one open of its own, so the count must be back at 1 once the dialog has
    // closed, whatever the dialog did in between.
    EXPECT_EQ(qn::postal::CZipLibrary::Instance().OpenCount(), 1);
}

TEST_F(ZipApi, DialogCompanyModeGivesTheCompany)
{
    CSprData result;
    EXPECT_NE(RunDialog(&ChooseFirstRow, qn::postal::kZipDialogCompanyMode, Query(u"1006051", u"", u""), 3, result), 0);
    ASSERT_EQ(result.Count(), 4);
    EXPECT_EQ(Item(result, 1), "100-6051");
    EXPECT_EQ(Item(result, 3), "３－２－５霞が関ビル２３階");
    EXPECT_NE(Item(result, 4).find("ＪＴＢ"), std::string::npos);
}

TEST_F(ZipApi, DialogPlaceListsLeadToACode)
{
    CSprData result;
    // The query is an empty list, so the code can come only from the choices the hook makes in the
    // place lists.
    EXPECT_NE(RunDialog(&ChooseTownFromLists, qn::postal::kZipDialogAddressMode, CSprData(), 2, result), 0);
    ASSERT_EQ(result.Count(), 4);
    EXPECT_EQ(Item(result, 2).rfind("東京都千代田区", 0), 0u) << Item(result, 2);
}

TEST_F(ZipApi, DialogCancelLeavesTheResultUntouched)
{
    CSprData result;
    // A value set beforehand shows that cancelling neither clears the list nor adds to it.
    result.At(1).SetText(u"before");
    EXPECT_EQ(RunDialog(&Cancel, qn::postal::kZipDialogAddressMode, Query(u"1000005", u"", u""), 1, result), 0);
    ASSERT_EQ(result.Count(), 1);
    EXPECT_EQ(Item(result, 1), "before");
}

TEST(ZipDialogModule, ExportsZipdOpenDialogAndDoesNothingWithoutADictionary)
{
    const std::string path = pctest::PathFromEnvironment("PC_QNZIPDLG_PATH");
    HMODULE module = LoadLibraryW(std::wstring(path.begin(), path.end()).c_str());
    ASSERT_NE(module, nullptr);
    using OpenDialog = int(WINAPI*)(int, const CSprData*, int, CSprData*);
    // Looked up by its plain name, so the test fails if the export is renamed or decorated.
    auto open = reinterpret_cast<OpenDialog>(GetProcAddress(module, "ZIPD_OpenDialog"));
    ASSERT_NE(open, nullptr);
    // No setup folder in the test prefix and nothing open in the module: no dialog, 0.
    CSprData result;
    EXPECT_EQ(open(qn::postal::kZipDialogAddressMode, nullptr, 0, &result), 0);
    EXPECT_EQ(result.Count(), 0);
    FreeLibrary(module);
}

}  // namespace
