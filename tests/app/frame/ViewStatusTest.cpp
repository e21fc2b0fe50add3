/*
 * Pins MapViewStatus: three listed failure values get their own negative codes, an unlisted one
 * gets -255, and 0 and 1 both give 0.
 */
#include "app/frame/ViewStatus.h"

#include <gtest/gtest.h>

TEST(MapViewStatus, KnownUnknownAndSuccess) {
    EXPECT_EQ(MapViewStatus(static_cast<std::int32_t>(0x80030002u)), -13);
    EXPECT_EQ(MapViewStatus(static_cast<std::int32_t>(0x800F000Du)), -5);
    EXPECT_EQ(MapViewStatus(static_cast<std::int32_t>(0x800FF000u)), -35);
    EXPECT_EQ(MapViewStatus(static_cast<std::int32_t>(0x80004005u)), -255);
    EXPECT_EQ(MapViewStatus(1), 0);
    EXPECT_EQ(MapViewStatus(0), 0);
}
