/*
 * Counts the open busy scopes and keeps waiting command lines in the order they came.
 */
#include "app/startup/DeferScope.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace {

int g_depth = 0;
PendingLinesRunner g_runner = nullptr;
std::deque<std::string> g_pending;

}  // namespace

CDeferScope::CDeferScope() { ++g_depth; }

CDeferScope::~CDeferScope() {
    // The depth is still 1 while the runner works, so scopes it opens reach 2 and do not call it
    // again when they close.
    if (g_depth == 1 && g_runner) {
        try {
            // Called once per outermost scope, so the runner itself has to take lines until none
            // are left.
            g_runner();
        } catch (...) {
            // a destructor must not throw; the line is dropped
        }
    }
    --g_depth;
}

int CDeferScope::Depth() { return g_depth; }

void SetPendingLinesRunner(PendingLinesRunner runner) { g_runner = runner; }

void AddPendingCommandLine(const char* line) { g_pending.emplace_back(line ? line : ""); }

bool HasPendingCommandLines() { return !g_pending.empty(); }

bool TakePendingCommandLine(std::string& line) {
    if (g_pending.empty())
        return false;
    line = g_pending.front();
    g_pending.pop_front();
    std::string upper = line;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.find("/EXIST") == std::string::npos)
        line = "/Exist " + line;
    return true;
}
