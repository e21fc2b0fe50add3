#pragma once
// The utility library's entries by ordinal, with the function that implements
// each one. The program links the library statically and calls the functions
// by name; the numbers keep the mapping to the callers' ordinal list.
namespace qn::misc {

enum class Ordinal : int {
    ConvertCharForm = 2,        // CharForm.h
    RenderGradient = 5,         // win/GradientWin.h (core: Gradient.h)
    AnsiToWide = 16,            // Text.h
    WideToAnsi = 31,            // Text.h
    CharClass = 41,             // CharForm.h
    IsDigitEitherWidth = 43,    // CharForm.h
    IsKanji = 49,               // CharForm.h
    IsAsciiSpace = 61,          // CharForm.h
    IsHiragana = 103,           // CharForm.h
    IsVoicedKatakana = 105,     // CharForm.h
    CompareDateText = 211,      // Text.h WideCompare
    WideCompare = 216,          // Text.h
    WideCopy = 222,             // Text.h
    AnsiLength = 242,           // Text.h
    WideLength = 244,           // Text.h
    WideCompareN = 253,         // Text.h
    SearchFoldChar = 335,       // CharForm.h
    FileTest = 397,             // win/FileFunctions.h
    FileExists = 428,           // win/FileFunctions.h
    WriteMakerString = 521,     // win/Settings.h
    GetFreeMemory = 522,        // win/SystemMeasures.h
    GetFreeResources = 525,     // win/SystemMeasures.h
    OpenUserStore = 594,        // win/Settings.h
    OpenUserKey = 595,
    CloseUser = 596,
    GetUserString = 597,
    GetUserBinary = 598,
    GetUserInt = 599,
    SetUserString = 600,
    SetUserBinary = 601,
    SetUserInt = 602,
    DeleteUserTree = 603,
    EnumUserSubKey = 605,
    OpenMachineStore = 607,
    CloseMachine = 608,
    GetMachineString = 609,
    GetMachineBinary = 610,
    GetMachineInt = 611,
    EnumMachineSubKey = 612,
    OpenMachineKey = 619,
};

}  // namespace qn::misc
