// Senders kept in the settings, chosen, and shown on the addressee side of a
// card; all of them carried through the sender file and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "AddresseeSideFixture.h"
#include "card/design/CurrentSenderSource.h"
#include "address/assist/SenderStore.h"
#include "address/assist/SenderTransfer.h"
#include "services/senders/core/SenderFields.h"
#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/CardViewControl.h"
#include "layout/win/GdiFontMetrics.h"

namespace {

using addresseetest::Utf8;
using Fields = std::map<int, std::u16string>;
// The area number given to ElementText and Shown for the sender's text. The addressee's name is
// read from area 2 and the sender's postal code from area 4.
enum { kSenderArea = 3 };

// Builds a sender record from texts keyed by field number. The group decides whether company
// fields are shown: the tests use 1 for a home sender and 2 for an office.
CSprData SenderOf(const Fields& fields, int group = 1, bool both = false) {
    CSprData record;
    // Must come before the texts, as it puts the whole record into its starting state; fields
    // missing from the map keep that state.
    ResetSenderRecord(record);
    for (const auto& [kind, text] : fields)
        record.At(kind).SetText(text);
    // Set after the loop, so these two arguments win over anything the map might hold under the
    // same keys.
    record.At(kSenderKindKey).SetLong(group);
    record.At(kSenderAllLabelsKey).SetBool(both);
    return record;
}

const Fields kHome{{10, u"佐藤　一郎"},
                   {12, u"5140004"},
                   {13, u"三重県津市栄町1-2-3"},
                   {14, u"グランドメゾン津 305号"},
                   {21, u"花子"},
                   {18, u"TEL"},
                   {15, u"059-224-0000"}};
// Field 21 holds 花子 here as well as in the home sender, so a joint name that is blank after
// switching to this sender is not due to a missing field.
const Fields kOffice{{10, u"佐藤　一郎"},
                     {12, u"1000005"},
                     {13, u"東京都千代田区丸の内1-1-1"},
                     {21, u"花子"},
                     {29, u"株式会社ソフト表現"},
                     {30, u"営業部"},
                     {31, u"課長"}};

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

// The card shown by the card view control in a small window, saved as
// screenshots to look at. The window stays for the process, as the card
// keeps its view.
class CardShot {
public:
    // Sets the zoom and frame lines in the document, then creates the control and attaches it to
    // the card. If the host, the control or the attachment fails, the control pointer ends up
    // null, and Save reports it.
    explicit CardShot(addresseetest::AddresseeSide& side) {
        // The class name can be registered only once in a process, so the atom is kept in a static
        // and reused by later instances.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &HostProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"SenderCardHost";
            return RegisterClassW(&wc);
        }();
        // The atom takes the place of the class name: Windows accepts it in the low word of that
        // pointer, which explains the double cast.
        HWND host = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), L"sender", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 420, 600,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        PcxDocumentData* data = PCX_GetDocumentData(side.Doc());
        data->zoomByPercent = 1;
        data->zoomPercent = 100;
        data->frameLinesShown = 1;
        m_control = host ? qn::pcx::CardViewControl::Create(host, {0, 0, 420, 600}, 100, WS_VISIBLE) : nullptr;
        // The attachment takes an IDispatch pointer, so the cast picks that base of the control
        // explicitly. The window is shown without activation, so a test run does not take the
        // focus.
        if (m_control && PCX_AttachZuri(side.Doc(), static_cast<IDispatch*>(m_control)) == 1)
            ShowWindow(host, SW_SHOWNOACTIVATE);
        else
            m_control = nullptr;
    }
    // Returns void because a fatal assertion requires it. Such a failure leaves only this method,
    // and the calling test goes on.
    void Save(const std::string& name) {
        ASSERT_TRUE(m_control);
        InvalidateRect(m_control->View().Window(), nullptr, TRUE);
        // Paints at once instead of waiting for the message loop, so the picture shows the sender
        // set just before. Messages are then pumped before the capture.
        UpdateWindow(m_control->View().Window());
        pctest::PumpFor(100);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(m_control->View().Window()), name));
    }

private:
    qn::pcx::CardViewControl* m_control = nullptr;
};

// Settings of the test's own with no senders, and no current sender held by the process.
class SenderSettings : public ::testing::Test {
protected:
    void SetUp() override {
        qn::pcx::text::InstallGdiMetrics();
        // A fatal failure here keeps the test body from running, so no test works on settings that
        // did not open.
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        // The current sender is held for the whole process, so one left by an earlier test would
        // otherwise answer for this test's empty settings.
        CurrentSenderLayout().Release();
    }
    // Undoes both process-wide changes, the text metrics and the current sender, so the next test
    // starts without them.
    void TearDown() override {
        qn::pcx::text::SetEngineMetrics(nullptr);
        CurrentSenderLayout().Release();
    }
    // The order of these members matters: the store is built on the settings and so must follow
    // them. Destruction runs the other way, with the root going last. The store is constructed
    // before SetUp opens the settings.
    SettingsTestRoot root;
    CUserSettings settings;
    CSenderStore store{settings};
};

TEST(SenderCard, ChosenSenderShowsOnTheAddresseeSideAndSwitches) {
    qn::pcx::text::InstallGdiMetrics();
    // This test does without the fixture, since the side brings its own settings; it therefore
    // does the fixture's setup and cleanup by hand.
    CurrentSenderLayout().Release();
    addresseetest::AddresseeSide side;  // with settings of its own
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    CSenderStore store(settings);
    ASSERT_TRUE(store.Save(u"自宅", SenderOf(kHome)));
    ASSERT_TRUE(store.Save(u"会社", SenderOf(kOffice, 2)));
    ASSERT_TRUE(store.MakeCurrent(u"自宅"));

    CCurrentSenderSource source(settings);
    // The binding asks the source for the sender's texts; the callback is not needed here and does
    // nothing.
    CAddresseeBinding binding(side.cards.get(), &source, [](std::uint32_t) {});
    const int record = side.AddRecord(addresseetest::kFamilyOfFive);
    CUpdateHint hint;
    hint.recordId = record;
    // The record hint brings in the addressee and needs the record's id; the sender hint after it
    // is sent without data.
    binding.OnUpdate(kHintRecordChanged, &hint);
    binding.OnUpdate(kHintSenderChanged, nullptr);
    // Addressee and sender have the same name, so this text alone would not reveal a mix-up of the
    // areas. The joint name 花子 and the code 5140004 below are what identify the sender.
    EXPECT_EQ(Utf8(side.ElementText(2, 5, 0)), Utf8(u"佐藤　一郎")) << "the addressee";
    EXPECT_EQ(Utf8(side.ElementText(kSenderArea, 5, 0)), Utf8(u"佐藤　一郎"));
    EXPECT_EQ(Utf8(side.Shown(kSenderArea, 5, 1)), Utf8(u"花子"));
    EXPECT_EQ(Utf8(side.Shown(4, 0, 0)), "5140004");
    EXPECT_FALSE(source.IsCompanySender());
    CardShot shot(side);
    shot.Save("sender-addressee-home");

    ASSERT_TRUE(store.MakeCurrent(u"会社"));
    EXPECT_EQ(store.CurrentName(), u"会社");
    // Choosing another current sender changes only what is stored; the card follows when this hint
    // is sent. The addressee's record is not touched again.
    binding.OnUpdate(kHintSenderChanged, nullptr);
    EXPECT_EQ(Utf8(side.Shown(kSenderArea, 2, 0)), Utf8(u"株式会社ソフト表現"));
    EXPECT_EQ(Utf8(side.Shown(4, 0, 0)), "1000005");
    EXPECT_EQ(side.ElementText(kSenderArea, 5, 1), u"") << "the home sender's joint name does not stay";
    EXPECT_TRUE(source.IsCompanySender());
    shot.Save("sender-addressee-office");
    CurrentSenderLayout().Release();
    qn::pcx::text::SetEngineMetrics(nullptr);
}

TEST_F(SenderSettings, WithoutStoredSendersTheFirstIsMade) {
    CCurrentSenderSource source(settings);
    // Nothing was saved in this test, so the label comes from the sender made on demand. An empty
    // text, as for kind 5, means a blank field, while no value means that nothing is to be printed
    // or that the element does not exist.
    EXPECT_EQ(source.GetSenderElementText(8, 0), L"TEL");
    EXPECT_EQ(source.GetSenderElementText(5, 0), L"");
    EXPECT_EQ(source.GetSenderElementText(2, 0), std::nullopt) << "company fields are not printed for group 1";
    EXPECT_EQ(source.GetSenderElementText(9, 9), std::nullopt);
    EXPECT_EQ(store.Names(), std::vector<std::u16string>{u"差出人1"});
}

// A frame that names a stored sender shows that sender whatever the current
// one is; a name no longer stored falls back to the current sender.
TEST_F(SenderSettings, AFrameNamingAStoredSenderShowsThatSender) {
    ASSERT_TRUE(store.Save(u"自宅", SenderOf(kHome)));
    ASSERT_TRUE(store.Save(u"会社", SenderOf(kOffice, 2)));
    ASSERT_TRUE(store.MakeCurrent(u"自宅"));
    CCurrentSenderSource source(settings);
    // The current sender is 自宅 throughout. Kind 2 still yields the company for 会社, so the group is
    // taken from the named sender and not from the current one. 旧住所 is not stored and an empty
    // name names nobody, so both fall back to 自宅.
    struct Case {
        const char16_t* name;
        int kind, index;
        std::optional<std::wstring> text;
    } const cases[] = {
        {u"会社", 1, 0, L"東京都千代田区丸の内1-1-1"},
        {u"会社", 2, 0, L"株式会社ソフト表現"},
        {u"自宅", 1, 0, L"三重県津市栄町1-2-3"},
        {u"旧住所", 1, 0, L"三重県津市栄町1-2-3"},
        {u"", 0, 0, L"5140004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(source.GetNamedSenderElementText(c.name, c.kind, c.index), c.text)
            << Utf8(c.name) << " " << c.kind;
}

TEST_F(SenderSettings, NamesCodePage932CannotHoldAreRefused) {
    // 𠮷 lies outside code page 932, so the name could not be kept unchanged.
    EXPECT_FALSE(store.Save(u"𠮷野", SenderOf(kHome)));
    // A backslash is refused as well, although the code page has it. The empty name list
    // afterwards shows that neither attempt left a partial entry.
    EXPECT_FALSE(store.Save(u"a\\b", SenderOf(kHome)));
    EXPECT_TRUE(store.Names().empty());
}

TEST_F(SenderSettings, SendersGoThroughTheFileAndBackUnchanged) {
    const pctest::TempDir dir;
    const std::wstring path = (dir.path() / L"差出人.csv").wstring();
    ASSERT_TRUE(store.Save(u"自宅", SenderOf(kHome)));
    // The quotation marks in the name test the quoting in the CSV file, and the flag set to true
    // is one of the values that must survive.
    ASSERT_TRUE(store.Save(u"会社\"表\"", SenderOf(kOffice, 2, true)));
    ASSERT_TRUE(store.MakeCurrent(u"会社\"表\""));
    const SenderExportResult exported = ExportSendersToFile(settings, path);
    // Fatal, because without a written file the rest would only test the import of nothing.
    ASSERT_EQ(exported.error, 0u);
    EXPECT_TRUE(exported.changedSenders.empty());

    for (const std::u16string& name : store.Names())
        store.Remove(name);
    // A different sender is stored and made current before the import, to show that the import
    // replaces the whole set rather than adding to it.
    ASSERT_TRUE(store.Save(u"古い差出人", SenderOf({{10, u"消える人"}})));
    ASSERT_TRUE(store.MakeCurrent(u"古い差出人"));
    const SenderImportResult imported = ImportSendersFromFile(settings, path);
    EXPECT_EQ(imported.error, 0u);
    EXPECT_EQ(imported.stored, 2);
    EXPECT_EQ(imported.badRows, 0);
    std::vector<std::u16string> names = store.Names();
    // Sorted so the comparison does not depend on the order in which the store lists its names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"会社\"表\"", u"自宅"}));
    // The file also carries which sender was current, and this displaces 古い差出人.
    EXPECT_EQ(store.CurrentName(), u"会社\"表\"");
    for (const auto& [name, fields, group] : {std::tuple(u"自宅", kHome, 1), std::tuple(u"会社\"表\"", kOffice, 2)}) {
        CSprData read;
        ASSERT_TRUE(store.Load(name, read));
        for (const auto& [kind, text] : fields)
            EXPECT_EQ(Utf8(SenderFieldText(read, kind)), Utf8(text)) << kind;
        // The office was saved with group 2 but comes back with 1, so a caller that needs the
        // group has to set it again after an import.
        EXPECT_EQ(read.Find(kSenderKindKey)->ToInt32(), 1) << "the shown group is not carried";
        EXPECT_EQ(read.Find(kSenderAllLabelsKey)->ToBool(), group == 2);
    }
    // The record held by the process already shows the imported current sender, without another
    // MakeCurrent.
    EXPECT_EQ(SenderFieldText(CurrentSenderLayout(), 29), u"株式会社ソフト表現");
}

TEST_F(SenderSettings, AFileWithoutReadableSendersKeepsTheStoredOnes) {
    const pctest::TempDir dir;
    ASSERT_TRUE(store.Save(u"自宅", SenderOf(kHome)));
    // In the first case the heading is accepted and the two rows after it are counted as bad, yet
    // the error stays 0. A file without a heading is an error with no bad rows, and an empty file
    // is neither.
    const struct {
        const char* label;
        std::string bytes;
        DWORD error;
        int badRows;
    } cases[] = {
        {"rows of the wrong width", "\"A\", 2,\r\n\"B\", \"x\", 0,\r\n\"C\",\r\n", 0, 2},
        {"no heading", "\"A\", \"B\", \"C\",\r\n", 0x0F8011FE, 0},
        {"nothing", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto path = dir.path() / "in.csv";
        pctest::WriteFileBytes(path, c.bytes);
        const SenderImportResult result = ImportSendersFromFile(settings, path.wstring());
        EXPECT_EQ(result.error, c.error) << c.label;
        EXPECT_EQ(result.badRows, c.badRows) << c.label;
        // The stored sender survives even where the error is 0, so a caller must not take that
        // value as proof that senders were replaced.
        EXPECT_EQ(store.Names(), std::vector<std::u16string>{u"自宅"}) << c.label;
    }
    // A file that does not exist gives the same error as one without a heading; the code does not
    // tell the two apart.
    const SenderImportResult missing = ImportSendersFromFile(settings, (dir.path() / "none.csv").wstring());
    EXPECT_EQ(missing.error, 0x0F8011FEu);
}

}  // namespace
