// The main frame's close order, file drops, drop modes, button faces,
// operation sounds, and the messages it takes from its own module and from
// other programs.
#include <windows.h>
#include <ole2.h>
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "tests/app/SettingsTestRoot.h"
#include "app/frame/CloseSequence.h"
#include "app/frame/DroppedFiles.h"
#include "app/frame/FrameSupport.h"
#include "services/commands/InfoModuleCommand.h"
#include "app/frame/MainDropTarget.h"
#include "app/frame/MainFrame.h"
#include "services/content/OperationSounds.h"
#include "app/frame/PhotoLinkMessage.h"
#include "app/frame/QxMDIFrame.h"
#include "services/settings/ProfileStore.h"
#include "services/settings/UserSettings.h"
#include "common/TestSupport.h"
#include "framework/FwOleDataSource.h"
#include "uilib/text/FontLists.h"
#include "uilib/text/WideString.h"
#include "viewsupport/core/DocContainer.h"

namespace {

// Close order.

struct CloseCase {
    const char* label;
    bool started;
    bool saveAnswer;
    // Answer of EndAddressBookEngine: with 0 the close goes on, while the row with -1 expects the
    // panes back and the frame kept.
    int engineEnd;
    bool windowCloses;
    // Handed to CCloseSequence::Run and seen again as the digit after "ask" in the log: kind 1
    // gives "ask1:7".
    int kind;
    bool closed;
    std::vector<std::string> steps;
    // Stands last with a default, so that only the row for a busy book has to give it.
    bool bookCanEnd = true;
};

// GoogleTest finds this by argument lookup and prints the label for a failed case; otherwise it
// would dump the bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.label; }

// Stands in for the real close steps. A step adds one word to the log and takes its answer from
// the case, so comparing the whole log checks order, omissions and repeats together.
class RecordingSteps : public CCloseSteps {
public:
    explicit RecordingSteps(const CloseCase& c) : m_case(c) {}
    std::vector<std::string> log;
    // Goes up with each lock and down with each unlock, so any value but 0 after a run means that
    // some path left the two unbalanced.
    int lockDepth = 0;

    // Leaves no word in the log, so the expected lists say nothing about when or how often this is
    // asked.
    bool StartFinished() override { return m_case.started; }
    bool BookCanEnd() override {
        log.push_back("book");
        return m_case.bookCanEnd;
    }
    void SaveState() override { log.push_back("state"); }
    bool AskSave(SaveQuestion question, std::intptr_t argument) override {
        // Both the question and its argument go into the word: question 2 with argument 7 is
        // logged as "ask2:7".
        log.push_back("ask" + std::to_string(static_cast<int>(question)) + ":" + std::to_string(argument));
        return m_case.saveAnswer;
    }
    void ProcessPendingCommandLines() override { log.push_back("lines"); }
    void TakeInitLock() override {
        ++lockDepth;
        log.push_back("lock");
    }
    void ReleaseInitLock() override {
        --lockDepth;
        log.push_back("unlock");
    }
    void ReleaseSingleInstance() override { log.push_back("mutex"); }
    void SaveProfileData() override { log.push_back("profile"); }
    void PlayEndSound() override { log.push_back("sound"); }
    // Answers true in all the cases, so the rows cover only closes in which the panes were hidden.
    bool HideColumnPanes() override {
        log.push_back("hide");
        return true;
    }
    void RestoreColumnPanes() override { log.push_back("restore"); }
    int EndAddressBookEngine() override {
        log.push_back("engine");
        return m_case.engineEnd;
    }
    bool CloseWindow() override {
        log.push_back("window");
        return m_case.windowCloses;
    }
    void ReleasePendingObjects() override { log.push_back("objects"); }

private:
    // Only a reference: the case must outlive the steps, as the parameter of the running test
    // does.
    const CloseCase& m_case;
};

class CloseOrder : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseOrder, RunsItsStepsInOrderAndKeepsTheFrameOnARefusal) {
    const CloseCase& c = GetParam();
    RecordingSteps steps(c);
    // The 7 is an arbitrary argument that must reach AskSave unchanged; it comes back as the ":7"
    // in the expected steps.
    EXPECT_EQ(CCloseSequence::Run(steps, c.kind, 7), c.closed);
    EXPECT_EQ(steps.log, c.steps);
    EXPECT_EQ(steps.lockDepth, 0);  // never left held
}

// What follows the save question when nothing refuses. The init lock is taken before the single
// instance is released and given back only after the pending objects are gone.
const std::vector<std::string> kTail = {"lines", "lock",   "mutex",  "profile", "sound",
                                        "hide",  "engine", "window", "objects", "unlock"};

// The head is taken by value and extended, so kTail stays as it is for the other rows.
std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The refusals differ in how far they get. A busy book stops at the first step, and a cancelled
// save stops before the lock, so neither has anything to undo. An engine or window that refuses
// does so after the panes were hidden and the lock taken, hence "restore" and then "unlock". The
// row before_start_finished closes although its save answer is false, because neither the state is
// saved nor the question asked until the start has finished.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseOrder,
    ::testing::Values(
        CloseCase{"all_saved", true, true, 0, true, 0, true, Join({"book", "state", "ask0:7"}, kTail)},
        CloseCase{"address_books", true, true, 0, true, 1, true, Join({"book", "state", "ask1:7"}, kTail)},
        CloseCase{"cards", true, true, 0, true, 2, true, Join({"book", "state", "ask2:7"}, kTail)},
        CloseCase{"save_cancelled", true, false, 0, true, 0, false, {"book", "state", "ask0:7"}},
        CloseCase{"before_start_finished", false, false, 0, true, 0, true, Join({"book"}, kTail)},
        CloseCase{"book_busy_asks_nothing", true, true, 0, true, 0, false, {"book"}, false},
        CloseCase{"engine_refuses", true, true, -1, true, 0, false,
                  {"book", "state", "ask0:7", "lines", "lock", "mutex", "profile", "sound", "hide", "engine",
                   "restore", "unlock"}},
        CloseCase{"window_refuses", true, true, 0, false, 0, false,
                  {"book", "state", "ask0:7", "lines", "lock", "mutex", "profile", "sound", "hide", "engine",
                   "window", "restore", "unlock"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Dropped files.

std::vector<std::uint8_t> DropRecord(const std::vector<std::u16string>& names, bool wide) {
    // A DROPFILES header of 20 bytes: the offset of the names in bytes 0 to 3 and the wide flag in
    // bytes 16 to 19. Both are little-endian, so setting the lowest byte of each is enough.
    std::vector<std::uint8_t> bytes(20, 0);
    bytes[0] = 20;
    bytes[16] = wide ? 1 : 0;
    // Appends one name and its terminator, the low byte of each wide character first.
    auto put = [&](std::u16string_view name) {
        if (wide) {
            for (char16_t c : name) {
                bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(c >> 8));
            }
            bytes.push_back(0);
            bytes.push_back(0);
        } else {
            // Keeps only the low byte of each character, so narrow records built here can hold
            // plain ASCII names only.
            for (char16_t c : name)
                bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(0);
        }
    };
    for (const auto& name : names)
        put(name);
    // An empty name adds just a terminator, which ends the list. With no names at all the record
    // is the header and this terminator.
    put(u"");
    return bytes;
}

TEST(DropFileList, ReadsWideAndNarrowNamesInOrder) {
    const std::vector<std::u16string> names = {u"C:\\a.pco", u"C:\\b.qnr"};
    EXPECT_EQ(ParseDropFileList(DropRecord(names, true)), names);
    EXPECT_EQ(ParseDropFileList(DropRecord(names, false)), names);
    // Shift-JIS names are converted: "あ" is 0x82 0xA0.
    std::vector<std::uint8_t> sjis(20, 0);
    sjis[0] = 20;
    // The two bytes of the kana, then ".p", the end of the name and the end of the list.
    for (std::uint8_t b : {0x82, 0xA0, 0x2E, 0x70, 0x00, 0x00})
        sjis.push_back(b);
    EXPECT_EQ(ParseDropFileList(sjis), std::vector<std::u16string>{u"あ.p"});
}

TEST(DropFileList, DamagedRecordsGiveOnlyWhatLiesInside) {
    // 42 bytes: the header, two names of 10 bytes each with their terminators, and the 2 bytes
    // that end the list. Cutting 6 leaves 36, so the second name, which starts at 30, has three
    // characters and no terminator, and only the first one counts.
    std::vector<std::uint8_t> good = DropRecord({u"C:\\a", u"C:\\b"}, true);
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        std::size_t names;
    } cases[] = {
        {"too short for the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 19), 0},
        {"names cut in the second", std::vector<std::uint8_t>(good.begin(), good.end() - 6), 1},
        {"offset inside the header", [&] { auto b = good; b[0] = 4; return b; }(), 0},
        {"offset past the end", [&] { auto b = good; b[0] = 0xFF; b[1] = 0xFF; return b; }(), 0},
        {"no names", DropRecord({}, true), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDropFileList(c.bytes).size(), c.names) << c.label;
}

// Puts real container files on disk, because the kind of a dropped file is read from the class
// stored in it.
class DroppedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Write("front.pco", u"PostCardV3.0Omote");
        Write("old.pcu", u"PostCardV1.0Ura");
        Write("book.qnr", u"AddressV4.0");
        // This class starts with the same text as that of a card but is expected to be no card, so
        // comparing only the start of the class would not do.
        Write("picture.bin", u"PostCardV3.0PictureSave");
        std::ofstream(dir / "note.txt") << "plain text";
    }
    void Write(const char* name, std::u16string cls) {
        // A failed save leaves only this function, but GoogleTest skips the test body after a
        // fatal failure in SetUp, so no test runs on a half-made folder.
        qn::vda::ContainerWriter writer(std::move(cls));
        ASSERT_EQ(writer.Save(dir / name), qn::vda::ContainerError::Ok);
    }
    std::u16string Path(const char* name) const { return (dir / name).u16string(); }

    pctest::TempDir dir;
};

// The missing file has the extension of a card and still gives None, as does a plain text file
// that is no container: neither is an error for the caller.
TEST_F(DroppedFiles, KindComesFromTheDocumentClass) {
    const struct {
        const char* name;
        DroppedFileKind kind;
    } cases[] = {
        {"front.pco", DroppedFileKind::Card},         {"old.pcu", DroppedFileKind::Card},
        {"book.qnr", DroppedFileKind::AddressBook},   {"picture.bin", DroppedFileKind::None},
        {"note.txt", DroppedFileKind::None},          {"missing.pco", DroppedFileKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyDroppedFile(dir / c.name), c.kind) << c.name;
}

// Stands in for the frame: logs which opener got which file and whether it was marked as the last
// one.
struct RecordingTargets : CDroppedFileTargets {
    std::vector<std::string> log;
    // The full path of the one file whose opening answers -1. Left unset, it matches none of the
    // paths and both openers answer 0.
    std::u16string failing;
    bool cardUsable = true;
    int OpenCardFile(const std::u16string& path, bool last) override {
        log.push_back("card " + Name(path) + (last ? " last" : ""));
        return path == failing ? -1 : 0;
    }
    int OpenAddressBookFile(const std::u16string& path, bool last) override {
        log.push_back("book " + Name(path) + (last ? " last" : ""));
        return path == failing ? -1 : 0;
    }
    bool CheckOpenedCard() override { return cardUsable; }
    // Drops the folder, so that the expected logs do not depend on where the temporary folder
    // lies.
    static std::string Name(const std::u16string& path) {
        return std::filesystem::path(path).filename().string();
    }
};

TEST_F(DroppedFiles, EachKindGoesToItsOpenerAndAnUnknownOneNowhere) {
    RecordingTargets targets;
    EXPECT_EQ(OpenDroppedFile(targets, Path("front.pco"), false), 0);
    EXPECT_EQ(OpenDroppedFile(targets, Path("book.qnr"), true), 0);
    // The answer is -1, the same as for an opener that fails, but the log below shows that no
    // opener was called.
    EXPECT_EQ(OpenDroppedFile(targets, Path("note.txt"), true), -1);
    EXPECT_EQ(targets.log, (std::vector<std::string>{"card front.pco", "book book.qnr last"}));
}

TEST_F(DroppedFiles, ListStopsAtTheFirstFileThatFails) {
    RecordingTargets targets;
    targets.failing = Path("book.qnr");
    const std::vector<std::u16string> three = {Path("front.pco"), Path("book.qnr"), Path("old.pcu")};
    EXPECT_FALSE(OpenDroppedFileList(targets, three, 0));
    // The failed book is still logged, the third file is never tried, and no entry says "last",
    // since that mark belongs to the final name of the list and not to the last one reached.
    EXPECT_EQ(targets.log, (std::vector<std::string>{"card front.pco", "book book.qnr"}));

    RecordingTargets all;
    EXPECT_TRUE(OpenDroppedFileList(all, three, 0));
    EXPECT_EQ(all.log, (std::vector<std::string>{"card front.pco", "book book.qnr", "card old.pcu last"}));
}

TEST_F(DroppedFiles, UnusableCardStopsOutsideTheAddressBookMode) {
    const std::vector<std::u16string> two = {Path("front.pco"), Path("old.pcu")};
    for (int mode : {0, 1, 2}) {
        RecordingTargets targets;
        targets.cardUsable = false;
        // In mode 2 both cards are opened although CheckOpenedCard answers false; in modes 0 and 1
        // the list stops after the first and gives false.
        EXPECT_EQ(OpenDroppedFileList(targets, two, mode), mode == 2) << mode;
        EXPECT_EQ(targets.log.size(), mode == 2 ? 2u : 1u) << mode;
    }
}

TEST_F(DroppedFiles, DragIsTakenWhenAnyFileIsACardOrBook) {
    // The data source and data object below are OLE objects, so OLE is started on this thread
    // first and ended after the loop.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    struct Case {
        std::vector<std::u16string> names;
        DROPEFFECT effect;
    } cases[] = {
        {{Path("note.txt"), Path("front.pco")}, DROPEFFECT_COPY},
        {{Path("book.qnr")}, DROPEFFECT_COPY},
        {{Path("note.txt"), Path("picture.bin")}, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> record = DropRecord(c.names, true);
        // Drag data in the CF_HDROP format travels as a global memory block, so the record is
        // copied into one. It is unlocked again before the source takes it.
        HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, record.size());
        std::memcpy(::GlobalLock(global), record.data(), record.size());
        ::GlobalUnlock(global);
        CFwOleDataSource source;
        source.CacheGlobal(CF_HDROP, global);
        CFwOleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        EXPECT_EQ(CMainDropTarget::DroppedNames(data), c.names);
        // A new target for each case, so that the effect remembered from one drag cannot pass into
        // the next.
        CMainDropTarget target;
        EXPECT_EQ(target.OnDragEnter(nullptr, &data, 0, CFwPoint()), c.effect);
        EXPECT_EQ(target.OnDragOver(nullptr, &data, 0, CFwPoint()), c.effect);
        target.OnDragLeave(nullptr);
        // The same data now gives no effect, which shows that OnDragOver answers from what
        // OnDragEnter remembered and that OnDragLeave clears it.
        EXPECT_EQ(target.OnDragOver(nullptr, &data, 0, CFwPoint()), DROPEFFECT_NONE);
        // Without a main frame a drop delivers nothing.
        EXPECT_FALSE(target.OnDrop(nullptr, &data, DROPEFFECT_COPY, CFwPoint()));
        // Lets go of the source's interface while the source itself still exists.
        data.Release();
    }
    ::OleUninitialize();
}

// Drop acceptance modes.

struct RecordingSwitches : CDropSwitches {
    // One letter for each call, a capital for on and a small one for off: S for shell drops, O for
    // the OLE target.
    std::string log;
    void AcceptShellDrops(bool on) override { log += on ? "S" : "s"; }
    void RegisterOleTarget(bool on) override { log += on ? "O" : "o"; }
};

// Mode 0 turns both ways off, 1 leaves only shell drops on and 2 only the OLE target, with the
// shell switch set first each time. A new object given mode 0 still switches, so its initial state
// does not count as mode 0. The modes 1, 2, 2, 1 give "So", "sO", nothing and "So", together
// "SosOSo".
TEST(DropAcceptance, SwitchesOnlyOnAChange) {
    const struct {
        std::vector<int> modes;
        std::string log;
        int last;
    } cases[] = {
        {{0}, "so", 0},
        {{1}, "So", 1},
        {{2}, "sO", 2},
        {{1, 1}, "So", 1},            // the same mode again touches nothing
        {{1, 2, 2, 1}, "SosOSo", 1},
        {{7}, "", 7},                 // other values are only stored
        {{7, 7, 0}, "so", 0},
    };
    for (const auto& c : cases) {
        CDropAcceptance acceptance;
        RecordingSwitches switches;
        for (int mode : c.modes)
            acceptance.Set(mode, switches);
        EXPECT_EQ(switches.log, c.log);
        EXPECT_EQ(acceptance.Get(), c.last);
    }
}

// Button faces.

constexpr UINT kFacesBitmap = 9001;  // black, grey, light grey, white

COLORREF PixelOf(HBITMAP bitmap, int x) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The old bitmap is kept and selected again before the device context goes, because a bitmap
    // that is still selected cannot be deleted by the caller.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    COLORREF colour = ::GetPixel(dc, x, 0);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return colour;
}

TEST(ButtonFaces, GreysBecomeTheButtonColours) {
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    // Only the light grey takes the colour passed in; the other three pixels are expected in the
    // system colours.
    HBITMAP bitmap = LoadMappedButtonBitmap(module, kFacesBitmap, RGB(10, 20, 30));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelOf(bitmap, 0), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(PixelOf(bitmap, 1), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelOf(bitmap, 2), RGB(10, 20, 30));
    EXPECT_EQ(PixelOf(bitmap, 3), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::DeleteObject(bitmap);
    // A bitmap number that cannot be loaded gives null, which callers have to check.
    EXPECT_EQ(LoadMappedButtonBitmap(module, 9002, RGB(0, 0, 0)), nullptr);
}

TEST(ButtonFaces, FollowASystemColourChange) {
    const int elements[] = {COLOR_BTNFACE, COLOR_BTNSHADOW};
    // SetSysColors changes the colours of the whole desktop, so the current ones are read first
    // and put back below.
    const COLORREF before[] = {::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW)};
    const COLORREF changed[] = {RGB(0, 0, 128), RGB(255, 255, 0)};  // a high-contrast scheme
    ASSERT_TRUE(::SetSysColors(2, elements, changed));
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    // Loaded while the changed colours are in force. The old ones are restored before the first
    // check, so that a failing check cannot leave the desktop in the test scheme.
    HBITMAP bitmap = LoadMappedButtonBitmap(module, kFacesBitmap, GetButtonFaceColor());
    ::SetSysColors(2, elements, before);
    ASSERT_NE(bitmap, nullptr);
    // The system colours are back to normal by now, yet the bitmap keeps the changed ones: they
    // are fixed when it is loaded, so a colour change calls for a new load.
    EXPECT_EQ(PixelOf(bitmap, 1), RGB(255, 255, 0));
    EXPECT_EQ(PixelOf(bitmap, 2), RGB(0, 0, 128));
    ::DeleteObject(bitmap);
}

// Operation sounds.

TEST(OperationSounds, InstallPathsByIdAndTheirLimits) {
    // A folder that already ends in a backslash gets no second one. Number 19 succeeds but names
    // no file, only the folder, while 0, 20 and an empty folder are refused.
    const struct {
        int id;
        const char* folder;
        bool ok;
        const char* path;
    } cases[] = {
        {1, "C:\\Snd", true, "C:\\Snd\\Sound\\sr_start.wav"},
        {2, "C:\\Snd\\", true, "C:\\Snd\\Sound\\s_end2.wav"},
        {18, "D:", true, "D:\\Sound\\sr_down.wav"},
        {19, "D:", true, "D:\\Sound\\"},
        {0, "D:", false, ""},
        {20, "D:", false, ""},
        {1, "", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(MakeSoundInstallPath(c.folder, c.id, out), c.ok) << c.id;
        if (c.ok) {
            EXPECT_EQ(out, c.path) << c.id;
        }
    }
}

// Gives -1 both when the store cannot be opened and when the value is not there, so a switch that
// was never written cannot pass for 0 or 1.
int CompanionSound(const char* store, const char* key) {
    CProfileStore profile;
    int value = -1;
    if (profile.Open(store, 0))
        profile.GetInt(key, "Sound", &value, -1);
    return value;
}

TEST(OperationSounds, SwitchReachesTheCompanionPrograms) {
    SettingsTestRoot root;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    // Off comes first and on second, so each store must be seen to change and the sounds are left
    // on.
    for (bool on : {false, true}) {
        EXPECT_TRUE(SetSoundEnabled(settings, on));
        EXPECT_EQ(IsSoundEnabled(settings), on);
        // This store holds the switch directly under "User"; the other two hold it under
        // "User\\System\\State".
        EXPECT_EQ(CompanionSound("Foliant\\1.0", "User"), on ? 1 : 0);
        EXPECT_EQ(CompanionSound("MELVORA\\1.0", "User\\System\\State"), on ? 1 : 0);
        EXPECT_EQ(CompanionSound("PIXELIA\\1.0", "User\\System\\State"), on ? 1 : 0);
    }
    // The user's own file wins; an unset one is not reported.
    std::string path;
    EXPECT_FALSE(GetUserSoundFile(settings, 1, path));
    ASSERT_TRUE(settings.Store().SetString("USER\\System\\Sound", "End", "C:\\mine.wav"));
    EXPECT_TRUE(GetUserSoundFile(settings, kSoundEnd, path));
    EXPECT_EQ(path, "C:\\mine.wav");
    // Number 0 has no file of its own, even now that one is set for the end sound.
    EXPECT_FALSE(GetUserSoundFile(settings, 0, path));
}

// A sound plays through the sound library loaded at its first use (the
// program does not load it at start); with sounds off nothing loads it.
TEST(OperationSounds, TheFirstSoundLoadsTheSoundLibraryAndPlaysTheUsersFile) {
    // Holds only as long as nothing earlier in this process has loaded the library, whether an
    // import or another test that plays a real sound.
    ASSERT_EQ(::GetModuleHandleW(L"winmm.dll"), nullptr) << "loaded before any sound";
    SettingsTestRoot root;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    pctest::TempDir dir;
    // A short silent wave: 8 kHz, 8 bits, mono, 80 samples.
    // The setting holds the path in the program's code page, as PlaySoundA reads it.
    const std::filesystem::path wave = dir.path() / L"終了音.wav";
    const std::string file = WideToCp932(wave.wstring());
    {
        // The stream closes at the end of this block, so the wave is complete on disk before it is
        // looked up and played.
        std::ofstream out(wave, std::ios::binary);
        const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
        // chunk, 8 for the data header and 80 samples make 116.
        put32(36 + 80);
        out.write("WAVEfmt ", 8);
        // Length of the format fields that follow: PCM, one channel, 8000 samples and 8000 bytes a
        // second, 1 byte a frame, 8 bits a sample.
        put32(16);
        put16(1);
        put16(1);
        put32(8000);
        put32(8000);
        put16(1);
        put16(8);
        out.write("data", 4);
        put32(80);
        // Samples of 8 bits are unsigned with 0x80 as their middle, so this is silence; 80 of them
        // last 10 ms.
        out.write(std::string(80, '\x80').data(), 80);
    }
    // Looks the file up through an ANSI call, as PlaySoundA would. If the system's code page
    // cannot read the Japanese name, the test stops here with the path and not later with a sound
    // that fails unnoticed.
    ASSERT_NE(::GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES) << file;
    ASSERT_TRUE(settings.Store().SetString("USER\\System\\Sound", "End", file.c_str()));
    ASSERT_TRUE(settings.Store().SetInt("USER\\System\\State", "SoundFromFile", 2));  // the user's files
    ASSERT_TRUE(SetSoundEnabled(settings, false));
    // The user's file is already set, so only the switch can keep the library from being loaded
    // here.
    PlayOperationSound(settings, kSoundEnd);
    EXPECT_EQ(::GetModuleHandleW(L"winmm.dll"), nullptr) << "sounds are off";
    ASSERT_TRUE(SetSoundEnabled(settings, true));
    PlayOperationSound(settings, kSoundEnd);
    HMODULE library = ::GetModuleHandleW(L"winmm.dll");
    ASSERT_NE(library, nullptr);
    // The sound plays on in the background: stopped here, before the cases
    // that follow make windows and start the program.
    using Play = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
    // Fetched by name, because a direct call would import winmm.dll and load it together with this
    // test program, which would break the first check. A null sound stops what is playing.
    if (auto stop = reinterpret_cast<Play>(reinterpret_cast<void*>(::GetProcAddress(library, "PlaySoundA"))))
        stop(nullptr, nullptr, 0);
}

// What the sounds asked to play, as PlaySoundA was called.
struct PlayCall {
    std::string sound;  // "#312" for a resource, empty for none
    bool module = false;
    unsigned flags = 0;
};
// A global, because the player is set as a plain function pointer and has no object to write to.
std::vector<PlayCall> g_plays;
int g_fileAnswer = 1;  // what a file's play answers

int RecordPlay(const char* sound, void* module, unsigned flags) {
    PlayCall call;
    // Null has to be tested first: IS_INTRESOURCE is true for it as well and would log "#0". A
    // resource number must not be read as text either, since it is no valid address.
    if (!sound)
        call.sound = "";
    else if (IS_INTRESOURCE(sound))
        call.sound = "#" + std::to_string(reinterpret_cast<std::uintptr_t>(sound));
    else
        call.sound = sound;
    call.module = module != nullptr;
    call.flags = flags;
    g_plays.push_back(call);
    // Playing a resource succeeds here, so only a file can fail and make the program fall back on
    // its own sound.
    return (flags & SND_RESOURCE) ? 1 : g_fileAnswer;
}

class OperationSoundPlays : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        // From here on RecordPlay gets the calls, so these tests make no noise. TearDown takes it
        // out again so that it does not stay in force for later tests.
        SetOperationSoundPlayer(&RecordPlay);
        g_plays.clear();
        g_fileAnswer = 1;
    }
    void TearDown() override { SetOperationSoundPlayer(nullptr); }
    // Declared before the settings, so the test root exists before they are opened and is
    // destroyed after them.
    SettingsTestRoot root;
    CUserSettings settings;
};

TEST_F(OperationSoundPlays, EachNumberPlaysTheProgramsOwnSound) {
    // SND_ASYNC returns without waiting for the sound, and SND_NODEFAULT keeps Windows from
    // playing its default sound when the resource is not found.
    constexpr unsigned kResourceFlags = SND_RESOURCE | SND_ASYNC | SND_NODEFAULT;
    const struct {
        int id;
        const char* sound;
        unsigned flags;
    } cases[] = {
        {1, "#312", kResourceFlags},  {2, "#314", kResourceFlags},  {3, "#316", kResourceFlags},
        {8, "#326", kResourceFlags},  {9, "#327", kResourceFlags},  {10, "#334", kResourceFlags},
        {12, "#334", kResourceFlags}, {13, "#331", kResourceFlags}, {18, "#334", kResourceFlags},
        // 19 has no sound of its own: the call only stops one; 0 stops.
        {19, "", kResourceFlags},     {0, "", 0},
    };
    for (const auto& c : cases) {
        g_plays.clear();
        PlayOperationSound(settings, c.id);
        ASSERT_EQ(g_plays.size(), 1u) << c.id;
        EXPECT_EQ(g_plays[0].sound, c.sound) << c.id;
        EXPECT_EQ(g_plays[0].flags, c.flags) << c.id;
        // A module is expected exactly when the sound is a resource, since that is where it is
        // looked up; the plain stop for 0 passes none.
        EXPECT_EQ(g_plays[0].module, (c.flags & SND_RESOURCE) != 0) << c.id;
    }
    g_plays.clear();
    PlayOperationSound(settings, 20);
    EXPECT_TRUE(g_plays.empty()) << "no number 20";
    ASSERT_TRUE(SetSoundEnabled(settings, false));
    PlayOperationSound(settings, 1);
    EXPECT_TRUE(g_plays.empty()) << "sounds are off";
    ASSERT_TRUE(SetSoundEnabled(settings, true));
}

TEST_F(OperationSoundPlays, AChosenFileComesFirstAndTheOwnSoundWhenItDoesNotPlay) {
    // The setting and PlaySoundA both hold the path in the program's code page.
    const std::string file = WideToCp932(L"C:\\効果音\\終了.wav");
    ASSERT_TRUE(settings.Store().SetString("USER\\System\\Sound", "End", file.c_str()));
    const struct {
        int from;         // "SoundFromFile"
        int fileAnswer;
        std::vector<std::string> sounds;
    } cases[] = {
        {0, 1, {"#314"}},          // the program's own, the file set or not
        {2, 1, {file}},
        {2, 0, {file, "#314"}},    // the file did not play
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(settings.Store().SetInt("USER\\System\\State", "SoundFromFile", c.from));
        g_fileAnswer = c.fileAnswer;
        g_plays.clear();
        PlayOperationSound(settings, kSoundEnd);
        std::vector<std::string> sounds;
        for (const PlayCall& call : g_plays)
            sounds.push_back(call.sound);
        EXPECT_EQ(sounds, c.sounds) << c.from << " " << c.fileAnswer;
    }
    // The user chose no file for the start: its own sound at once.
    g_plays.clear();
    // The file set above for the end sound is still there, but it must not be used for the start.
    ASSERT_TRUE(settings.Store().SetInt("USER\\System\\State", "SoundFromFile", 2));
    PlayOperationSound(settings, 1);
    ASSERT_EQ(g_plays.size(), 1u);
    EXPECT_EQ(g_plays[0].sound, "#312");
}

// The program carries each of its sounds: a short PCM wave.
TEST(OperationSounds, TheProgramCarriesEachSoundAsAShortWave) {
    const std::filesystem::path exe = pctest::PathFromEnvironment("PC_PORTACD_EXE");
    // Loaded as data only: the resources can be read while none of the program's code runs.
    HMODULE program = ::LoadLibraryExW(exe.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    for (int id = 1; id <= 18; ++id) {
        const int resource = SoundResourceId(id);
        HRSRC found = ::FindResourceW(program, MAKEINTRESOURCEW(resource), L"WAVE");
        ASSERT_NE(found, nullptr) << "sound " << id << " resource " << resource;
        // The bytes belong to the loaded module and need no freeing, but they are valid only until
        // FreeLibrary, which therefore comes after the loop.
        const auto* bytes = static_cast<const unsigned char*>(::LockResource(::LoadResource(program, found)));
        const DWORD size = ::SizeofResource(program, found);
        // 44 bytes is the header of a plain PCM wave: 12 for RIFF, 24 for the format and 8 for the
        // data header. Checked before the reads below, which go up to byte 31.
        ASSERT_GT(size, 44u) << resource;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "RIFF") << resource;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 8, 8), "WAVEfmt ") << resource;
        std::uint16_t format = 0;
        std::uint32_t rate = 0, bytesPerSecond = 0;
        // Copied out with memcpy because the fields lie at fixed places in a byte block: format at
        // 20, sample rate at 24, bytes a second at 28.
        std::memcpy(&format, bytes + 20, 2);
        std::memcpy(&rate, bytes + 24, 4);
        std::memcpy(&bytesPerSecond, bytes + 28, 4);
        EXPECT_EQ(format, 1) << resource;
        // Guards the division below. At 8000 bytes a second, for example, the limit of 400 ms
        // leaves room for fewer than 3200 bytes of samples.
        ASSERT_GT(bytesPerSecond, 0u);
        // Short enough never to hold up the work it goes with.
        EXPECT_LT((size - 44) * 1000 / bytesPerSecond, 400u) << resource;
    }
    ::FreeLibrary(program);
}

// The information module's record and actions.

TEST(InfoModule, RecordCarriesActionAndCallbackAtTheirPlaces) {
    std::vector<std::uint8_t> bytes(30, 0);
    bytes[6] = 12;
    // The callback starts at byte 22, low byte first. Read as 8 bytes, 0x78, 0x56 and the 0x11 at
    // byte 26 give 0x1100005678; read as 4 bytes, the 0x11 lies outside and 0x5678 remains.
    bytes[22] = 0x78;
    bytes[23] = 0x56;
    bytes[26] = 0x11;
    auto wide = ParseInfoModuleRecord(bytes, 8);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->action, 12);
    EXPECT_EQ(wide->callback, 0x1100005678u);
    // 26 bytes are just enough for a 4-byte callback at byte 22.
    auto narrow = ParseInfoModuleRecord(std::span(bytes).first(26), 4);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->callback, 0x5678u);
    // One byte short of the 22 + 8 that an 8-byte callback needs. Below, a pointer size of 2 is
    // refused even though the record is long enough.
    EXPECT_FALSE(ParseInfoModuleRecord(std::span(bytes).first(29), 8));
    EXPECT_FALSE(ParseInfoModuleRecord(bytes, 2));
}

TEST(InfoModule, ActionAvailability) {
    // Runs from one below the first action to one above the last, so that both ends of the range 0
    // to 17 are checked.
    for (int action = -1; action <= 18; ++action) {
        const bool always = action >= 0 && action <= 17 && action != 5 && action != 8;
        EXPECT_EQ(IsInfoModuleActionAvailable(action, false, false), always) << action;
        EXPECT_EQ(IsInfoModuleActionAvailable(action, true, true), action >= 0 && action <= 17) << action;
    }
    // The two flags are separate: the first opens action 5 only, the second action 8 only.
    EXPECT_TRUE(IsInfoModuleActionAvailable(5, true, false));
    EXPECT_FALSE(IsInfoModuleActionAvailable(8, true, false));
    EXPECT_TRUE(IsInfoModuleActionAvailable(8, false, true));
}

// The photo-sharing link's data block.

std::vector<std::uint8_t> PhotoBlock(const std::array<std::u16string, 4>& strings) {
    std::vector<std::uint8_t> bytes;
    auto put = [&](std::u16string_view text) {
        for (char16_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
    };
    // 16 characters and a terminator take 34 bytes, so the table of offsets starts at byte 34. Its
    // four entries of 4 bytes end at 50, where the first string begins.
    put(u"qn:PORTACDFLICKR");
    bytes.resize(50, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        // Counted from the start of the block and taken before the string is appended. With "a" as
        // the first string the offsets begin 50, 54, since the letter and its terminator take 4
        // bytes.
        const auto offset = static_cast<std::uint32_t>(bytes.size());
        // The address is worked out anew on each pass, because put may move the vector's storage.
        // Byte 34 is not aligned for a 32-bit value, hence memcpy.
        std::memcpy(&bytes[34 + 4 * i], &offset, 4);
        put(strings[i]);
    }
    return bytes;
}

TEST(PhotoLink, ReadsTheFourStrings) {
    auto parsed = ParsePhotoLinkData(kPhotoLinkDataId, PhotoBlock({u"a", u"写真", u"", u"dd"}));
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)[0], "a");
    EXPECT_EQ((*parsed)[1], "\x8E\xCA\x90\x5E");  // 写真 in code page 932
    EXPECT_EQ((*parsed)[2], "");
    EXPECT_EQ((*parsed)[3], "dd");
}

TEST(PhotoLink, OtherBlocksAreNotTheLinks) {
    std::vector<std::uint8_t> good = PhotoBlock({u"a", u"b", u"c", u"d"});
    // Makes sure the undamaged block is long enough, so that the identifier, offset and marker
    // rows cannot be refused merely for their length.
    ASSERT_GE(good.size(), kPhotoLinkMinSize);
    std::vector<std::uint8_t> shortBlock = good;
    // One byte less than the marker, the offsets and four empty strings take: 34 + 16 + 8 = 58.
    shortBlock.resize(57);
    std::vector<std::uint8_t> offsetOut = good;
    const std::uint32_t outside = 100000;
    // Byte 38 holds the second offset, so the first string is still good and the block as a whole
    // must be refused for one bad entry.
    std::memcpy(&offsetOut[38], &outside, 4);
    std::vector<std::uint8_t> unended = good;
    unended.resize(unended.size() - 2);  // the last string runs off the end
    std::vector<std::uint8_t> marker = good;
    // Byte 6 is the low byte of the fourth character, so the marker differs in one letter only.
    marker[6] = 'X';
    const struct {
        const char* label;
        std::uint64_t id;
        const std::vector<std::uint8_t>* bytes;
    } cases[] = {
        {"57 bytes", kPhotoLinkDataId, &shortBlock},
        {"other identifier", 0xFFFF0002, &good},
        {"offset outside", kPhotoLinkDataId, &offsetOut},
        {"unended string", kPhotoLinkDataId, &unended},
        {"other marker", kPhotoLinkDataId, &marker},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParsePhotoLinkData(c.id, *c.bytes)) << c.label;
}

// The running program, asked from this process as another program would.

TEST(RunningFrame, RefusesForeignModuleCommandsAndDataButComesForward) {
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    // Starts at a value no reply here should have, so that an answer of 0 is known to have come
    // from the frame.
    DWORD_PTR answer = 99;

    // A pointer from another process means nothing here: no answer, no crash.
    const UINT moduleCommand = ::RegisterWindowMessageA("GM_WM_COMMAND");
    for (WPARAM kind : {1, 2}) {
        // The limit of 10 seconds turns a frame that no longer answers into a failed check instead
        // of a test that hangs.
        ASSERT_TRUE(::SendMessageTimeoutA(program.frame, moduleCommand, kind, 0x12345678, SMTO_BLOCK, 10000, &answer));
        EXPECT_EQ(answer, 0u) << kind;
    }

    // A well-formed photo-link block from a window of another process.
    std::vector<std::uint8_t> block = PhotoBlock({u"a", u"b", u"c", u"d"});
    // Windows copies the block into the other process for WM_COPYDATA, so the data arrives
    // readable and well formed; the answer 0 cannot be put down to a bad pointer.
    COPYDATASTRUCT data{kPhotoLinkDataId, static_cast<DWORD>(block.size()), block.data()};
    HWND sender = ::CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::SendMessageTimeoutA(program.frame, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                                      reinterpret_cast<LPARAM>(&data), SMTO_BLOCK, 10000, &answer));
    EXPECT_EQ(answer, 0u);
    ::DestroyWindow(sender);

    // Only the answer 1 is checked here, not whether the window really came to the front.
    ASSERT_TRUE(::SendMessageTimeoutA(program.frame, WM_USER + 18, 0, 0, SMTO_BLOCK, 10000, &answer));
    EXPECT_EQ(answer, 1u);

    // The frame cannot be made smaller than its minimum.
    ::ShowWindow(program.frame, SW_RESTORE);
    ::SetWindowPos(program.frame, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rect{};
    ::GetWindowRect(program.frame, &rect);
    // The 400 by 300 asked for must have been raised. At 144 dpi and above the minimum width is
    // larger still, so the check is for at least 1024.
    EXPECT_GE(rect.right - rect.left, 1024);
    EXPECT_GE(rect.bottom - rect.top, 560);

    // The whole close order runs and the program ends cleanly.
    running::Close(program);
}

// The width is a step and not a scale: 143 still gives 1024, 144 gives 1560, and 150 gives no more
// than that.
TEST(MinimumSize, WidthByScreenResolution) {
    EXPECT_EQ(CMainFrame::MinimumTrackWidth(96), 1024);
    EXPECT_EQ(CMainFrame::MinimumTrackWidth(143), 1024);
    EXPECT_EQ(CMainFrame::MinimumTrackWidth(144), 1560);
    EXPECT_EQ(CMainFrame::MinimumTrackWidth(150), 1560);
}

// The main frame forgets the cached font lists when fonts or printers change,
// so that a font installed while the program runs shows in the next list.
TEST(FrameFontLists, FontAndPrinterChangesMakeTheNextListEnumerateAgain) {
    int enumerations = 0;
    // Replaces the real enumeration with one that counts its calls and reports a single font, so
    // the result does not depend on what is installed. It holds a reference to the local counter
    // and must be taken out before the test returns.
    SetFontEnumerator([&enumerations](HDC, DWORD, std::vector<QxFontRecord>& fonts) {
        ++enumerations;
        fonts.assign(1, QxFontRecord{});
        fonts[0].name = L"游明朝";
        return true;
    });
    // Drops lists that may have been cached before, so that the first request goes to the counting
    // enumerator.
    FreeFontLists();
    auto* frame = new CQxMDIFrame;  // a frame deletes itself with its window
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
    // The handle is kept because the frame object is gone once its window is destroyed and must
    // not be asked for it then.
    HWND window = frame->m_hWnd;
    const struct {
        const char* label;
        UINT message;
        int enumerations;  // after the message and a new request
    } cases[] = {
        {"nothing changed", WM_NULL, 0},
        {"font added", WM_FONTCHANGE, 1},
        {"settings changed", WM_WININICHANGE, 1},
        {"printer changed", WM_DEVMODECHANGE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Fills the cache before the message, and the counter is set to 0 only afterwards. What is
        // counted is thus the request after the message alone: 0 if the list was kept, 1 if it was
        // forgotten.
        ASSERT_NE(GetFontList(0), nullptr);
        enumerations = 0;
        ::SendMessageA(window, c.message, 0, 0);
        CQxFontList* list = GetFontList(0);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(enumerations, c.enumerations);
    }
    ::DestroyWindow(window);
    // The enumerator goes first and the lists second, so that neither the reference to the counter
    // nor the invented font outlives this test.
    SetFontEnumerator(nullptr);
    FreeFontLists();
}

}  // namespace
