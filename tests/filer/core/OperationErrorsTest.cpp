// Which message a failed file operation of the list shows.
#include <gtest/gtest.h>

#include "filer/core/OperationErrors.h"

namespace {

using filer::ListOperation;
using filer::OperationError;
using Insert = filer::OperationErrorMessage::Insert;

constexpr std::int32_t Hr(std::uint32_t value) { return static_cast<std::int32_t>(value); }

TEST(OperationErrors, TheResultCodeAloneForAnUnknownOperation)
{
    const struct {
        std::uint32_t result;
        std::uint32_t message;
        std::uint32_t inFolderSelection;
    } cases[] = {
        {0x80030002, 0x0401042E, 0x0401042E}, {0x80030008, 0x040102EE, 0x040102EE}, {0x8007000E, 0x040102EE, 0x040102EE},
        {0x800706F9, 0x040102C8, 0x040102C8}, {0x800F0006, 0x040102C6, 0x040102C7}, {0x800F0007, 0x040102C4, 0x040102C4},
        {0x800F0016, 0x0401036D, 0x0401036D}, {0x800F001E, 0x040102C2, 0x040102C2}, {0x800F001F, 0x040102C3, 0x040102C3},
        {0x800F0025, 0x040102C1, 0x040102C1}, {0x800F002B, 0x0401038F, 0x0401038F}, {0x800F0033, 0x04010432, 0x04010432},
        {0x800F0034, 0x0401036A, 0x0401036A}, {0x800F0035, 0x0401036B, 0x0401036B}, {0x800F0037, 0x0401036C, 0x0401036C},
        // Anything else that failed.
        {0x80004005, 0x040102C0, 0x040102C1}, {0x80070005, 0x040102C0, 0x040102C1}, {0x80030050, 0x040102C0, 0x040102C1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OperationError(Hr(c.result), ListOperation::Other, {}).code, c.message) << std::hex << c.result;
        EXPECT_EQ(OperationError(Hr(c.result), ListOperation::Other, {.selectsFolder = true}).code, c.inFolderSelection)
            << std::hex << c.result;
    }
}

TEST(OperationErrors, SuccessAndACancelledPasswordShowNothing)
{
    for (ListOperation operation : {ListOperation::Rename, ListOperation::Copy, ListOperation::OpenFolder, ListOperation::Other}) {
        EXPECT_EQ(OperationError(0, operation, {}).code, 0u);
        EXPECT_EQ(OperationError(1, operation, {}).code, 0u);  // S_FALSE: nothing failed
        EXPECT_EQ(OperationError(Hr(0x800F0036), operation, {}).code, 0u);
    }
}

TEST(OperationErrors, WhatTheUserWasDoingPicksTheMessage)
{
    const struct {
        ListOperation operation;
        std::uint32_t result;
        std::uint32_t message;
        Insert insert;
        int buttonSet;
    } cases[] = {
        {ListOperation::Rename, 0x80070005, 0x040102F5, Insert::RenamedName, 1},
        {ListOperation::Rename, 0x80030050, 0x040102F5, Insert::RenamedName, 1},
        {ListOperation::Copy, 0x80030050, 0x04010430, Insert::None, 1},
        {ListOperation::Copy, 0x80070070, 0x0401041E, Insert::None, 1},
        {ListOperation::Move, 0x80030050, 0x04010431, Insert::None, 1},
        {ListOperation::Move, 0x80030002, 0x0401041F, Insert::None, 1},
        {ListOperation::Delete, 0x80070020, 0x040102F1, Insert::None, 1},
        {ListOperation::NewFolder, 0x80030050, 0x0401042F, Insert::None, 1},
        {ListOperation::OpenFolder, 0x800F0025, 0x04010390, Insert::Empty, 255},
        {ListOperation::OpenFolder, 0x80030106, 0x04010390, Insert::Empty, 255},
        {ListOperation::OpenFolder, 0x800F002B, 0x0401038F, Insert::Empty, 255},
        {ListOperation::OpenFolder, 0x80004005, 0x04010368, Insert::Empty, 255},
        // The drive of the current folder goes with an unreadable disk.
        {ListOperation::Other, 0x800706F9, 0x040102C8, Insert::Drive, 1},
    };
    for (const auto& c : cases) {
        const auto out = OperationError(Hr(c.result), c.operation, {});
        EXPECT_EQ(out.code, c.message) << int(c.operation) << " " << std::hex << c.result;
        EXPECT_EQ(out.insert, c.insert) << int(c.operation);
        EXPECT_EQ(out.buttonSet, c.buttonSet) << int(c.operation);
        EXPECT_FALSE(out.offersHomeFolderMove);
    }
}

TEST(OperationErrors, AnUnusableHomeFolderIsAQuestionOnlyWhereMovingItIsOffered)
{
    for (ListOperation operation : {ListOperation::Copy, ListOperation::OpenFolder, ListOperation::Other}) {
        const auto offered = OperationError(Hr(0x800F003C), operation, {.mayMoveHomeFolder = true});
        EXPECT_EQ(offered.code, 0x04010649u);
        EXPECT_TRUE(offered.offersHomeFolderMove);
        EXPECT_EQ(OperationError(Hr(0x800F003C), operation, {}).code, 0u);
    }
}

TEST(OperationErrors, ReportedKindsOutsideTheKnownOnesKeepTheResultMessage)
{
    EXPECT_EQ(filer::ListOperationOfKind(0), ListOperation::Rename);
    EXPECT_EQ(filer::ListOperationOfKind(5), ListOperation::OpenFolder);
    EXPECT_EQ(filer::ListOperationOfKind(6), ListOperation::Other);
    EXPECT_EQ(filer::ListOperationOfKind(-1), ListOperation::Other);
    EXPECT_EQ(OperationError(Hr(0x80030002), filer::ListOperationOfKind(11), {}).code, 0x0401042Eu);
}

TEST(OperationErrors, AFileTheAssociatedProgramCouldNotOpen)
{
    const struct {
        std::uint32_t error;
        std::uint32_t message;
    } cases[] = {
        {0, 0x040102EE},    {8, 0x040102EE},    {14, 0x040102EE},   {27, 0x040102EE},
        {2, 0x040102C5},    {3, 0x040102C4},    {1155, 0x040102D7}, {31, 0x040102D7},
        {5, 0x040102D8},    {32, 0x040102D8},   {1223, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::AssociatedProgramMessage(c.error), c.message) << c.error;
}

}  // namespace
