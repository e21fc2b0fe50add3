#pragma once
// CDeferScope: a busy scope. Command lines handed over by a second start
// while any scope is open wait in the pending list and run when the
// outermost scope ends.
#include <string>
#include <vector>

class CDeferScope {
public:
    CDeferScope();
    ~CDeferScope();
    CDeferScope(const CDeferScope&) = delete;
    CDeferScope& operator=(const CDeferScope&) = delete;

    static int Depth();
};

// Runs the pending command lines; set by the application.
using PendingLinesRunner = void (*)();
void SetPendingLinesRunner(PendingLinesRunner runner);

void AddPendingCommandLine(const char* line);
// Takes the head of the list, with "/Exist " put in front unless the line
// already names it (any case); false when the list is empty.
bool TakePendingCommandLine(std::string& line);
bool HasPendingCommandLines();
