#include "address/CardFollowFlag.h"

namespace {
bool g_following = true;
}  // namespace

void SetCardFollowFlag(bool on) { g_following = on; }

bool IsCardFollowing() { return g_following; }
