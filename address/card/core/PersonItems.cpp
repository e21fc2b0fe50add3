#include "address/card/core/PersonItems.h"

namespace {

constexpr std::array<int, kPersonCount> kNames{14, 18, 21, 24, 27};
constexpr std::array<int, kPersonCount> kHonorifics{16, 19, 22, 25, 28};
constexpr std::array<int, kPersonCount> kToggles{97, 20, 23, 26, 29};
constexpr int kFirstPersonalItem = 62;
constexpr int kPersonalStride = 7;

bool IsPerson(int person) { return person >= 0 && person < kPersonCount; }

}  // namespace

int PersonalItem(int person, int field)
{
    if (!IsPerson(person) || field < 0 || field >= kPersonalStride)
        return 0;
    return kFirstPersonalItem + person * kPersonalStride + field;
}

int PersonNameItem(int person) { return IsPerson(person) ? kNames[person] : 0; }
int PersonHonorificItem(int person) { return IsPerson(person) ? kHonorifics[person] : 0; }
int PersonPrintToggle(int person) { return IsPerson(person) ? kToggles[person] : 0; }
