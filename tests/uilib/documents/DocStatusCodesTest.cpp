/*
 * Checks the numbers that failures are turned into, by running tables of inputs through three
 * mappings: raw status values, container errors, and the outcome of an access-mode change. The
 * calls work on plain values and a callback, so no file is touched. Non-negative inputs count as
 * success and failures come back negative, with -255 for a failure that has no code of its own.
 * The access-mode rule also depends on the mode that was asked for.
 */
#include "uilib/documents/core/DocStatusCodes.h"

#include <gtest/gtest.h>

namespace {

using qx::doc::MapVdaError;

TEST(MapVdaError, EveryListedStatusHasItsCode)
{
    // The mapping is many-to-one and can't be reversed: 0x80030008 and 0x8007000E both give -6.
    // Statuses are kept unsigned so the hex reads as usual, then cast to the signed type at the
    // call.
    const struct {
        std::uint32_t status;
        int code;
    } rows[] = {
        {0x80030002u, -13}, {0x80030008u, -6},  {0x8007000Eu, -6},  {0x80030050u, -34}, {0x80030057u, -37},
        {0x800300FCu, -1},  {0x800F0022u, -1},  {0x80030106u, -17}, {0x800706F9u, -25}, {0x800F0000u, -8},
        {0x800F0006u, -24}, {0x800F0007u, -4},  {0x800F000Du, -5},  {0x800F0033u, -30}, {0x800F0034u, -27},
        {0x800F0035u, -28}, {0x800F0036u, -29}, {0x800F000Eu, -31}, {0x800F0016u, -11}, {0x800F001Cu, -16},
        {0x800F001Eu, -2},  {0x800F001Fu, -3},  {0x800F0021u, -19}, {0x800F0025u, -15}, {0x800F0029u, -20},
        {0x800F002Bu, -23}, {0x800F002Cu, -21}, {0x800F002Du, -22}, {0x800F0037u, -33}, {0x800F0038u, -32},
        {0x800F003Au, -36}, {0x800FF000u, -35},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MapVdaError(static_cast<std::int32_t>(row.status)), row.code) << std::hex << row.status;
}

TEST(MapVdaError, SuccessIsZeroAndAnUnlistedFailureIsUnexpected)
{
    EXPECT_EQ(MapVdaError(0), 0);
    EXPECT_EQ(MapVdaError(1), 0);  // S_FALSE
    // The largest positive value still counts as success, so the sign decides and not a list of
    // known success values.
    EXPECT_EQ(MapVdaError(0x7FFFFFFF), 0);
    EXPECT_EQ(MapVdaError(static_cast<std::int32_t>(0x80004005u)), -255);  // E_FAIL
    // Lies between the listed 0x800F0000 and 0x800F0006 yet gets neither code, so statuses are
    // matched exactly and not by range.
    EXPECT_EQ(MapVdaError(static_cast<std::int32_t>(0x800F0001u)), -255);
    EXPECT_EQ(MapVdaError(-1), -255);
}

TEST(MapContainerError, ContainerResultsReachTheCodesTheDialogsShow)
{
    using qn::vda::ContainerError;
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::Ok), 0);
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::NotFound), -13);
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::Corrupt), -24);
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::NotContainer), -24);
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::UnsupportedVersion), -31);
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::PasswordRequired), -28);
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::WrongPassword), -27);
    EXPECT_EQ(qx::doc::MapContainerError(ContainerError::DiskFull), -11);
}

TEST(ChangeAccessModeCode, ResultsPerMode)
{
    // The same result gets a different code per mode: -17 becomes -8 in modes 0 and 2 but -3 in
    // mode 1. Positive results collapse to 0.
    const struct {
        int mode, result;
        bool readOnly;
        int code;
    } rows[] = {
        {0, 0, false, 0},     {0, 3, false, 0},    {0, -17, false, -8}, {0, -6, false, -106}, {0, -5, false, -2},
        {0, -23, false, -255}, {2, 0, false, 0},   {2, 1, true, 0},     {2, -17, false, -8},  {1, -17, false, -3},
        {1, -23, false, -7},  {1, -16, false, -5}, {1, -15, false, -4}, {1, -6, false, -106}, {1, -5, false, -2},
        {1, 0, false, 0},     {1, 0, true, -1},    {1, 4, true, -1},    {1, 2, false, 0},     {1, -8, false, -255},
    };
    for (const auto& row : rows) {
        int asked = 0;
        const int code = qx::doc::ChangeAccessModeCode(row.mode, row.result, [&] {
            ++asked;
            return row.readOnly;
        });
        EXPECT_EQ(code, row.code) << "mode " << row.mode << " result " << row.result;
        // The read-only question is asked once, and just for mode 1 after a success. So {1, 4,
        // true} turns into -1, while {2, 1, true} stays 0 without asking.
        EXPECT_EQ(asked, row.mode == 1 && row.result >= 0 ? 1 : 0);
    }
}

}  // namespace
