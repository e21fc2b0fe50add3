/*
 * Decides, by asking the user where needed, whether a print goes on when margins are set. The
 * questions go through callbacks, and the answers become a go or stop result. One function clears
 * margins through its host, the other only tells its caller to.
 */
#include "print/core/MarginQuestions.h"

namespace {
constexpr int kAnswerYes = 5, kAnswerNo = 6, kAnswerCancel = 4, kClosed = -1;
}

bool ConfirmMarginsBeforePrint(const MarginQuestionCase& facts, const MarginQuestionHost& host)
{
    using namespace margin_questions;
    if (!facts.printerMode)
        return true;
    if (facts.frontDesign) {
        // Only Yes stops the print here, to open the printer settings instead; every other answer
        // prints.
        if (host.ask(kOfferPrinterSettings) != kAnswerYes)
            return true;
        if (host.openPrinterQuickSettings)
            host.openPrinterQuickSettings();
        return false;
    }
    if (facts.allDocuments) {
        for (const std::optional<CardMargins>& card : facts.backCards) {
            // A missing card stops the print without a question. Cards without margins are passed
            // over, so several questions may follow one another.
            if (!card)
                return false;
            if (!card->AnySet())
                continue;
            const int answer = host.ask(kBackHasMargins);
            if (answer == kAnswerNo || answer == kClosed)
                return false;
        }
        return true;
    }
    if (!facts.activeCard.AnySet())
        return true;
    const int answer = host.ask(kActiveHasMargins);
    if (answer == kAnswerYes) {
        host.clearActiveMargins();
        return true;
    }
    // No prints with the margins kept.
    return answer != kAnswerCancel && answer != kClosed;
}

// Returns 0 to go on and 2 to stop; clearMargins is true only after Yes.
int ConfirmBorderlessMargins(bool borderlessOn, bool marginsPresent, const std::function<int(std::uint32_t code)>& ask,
                             bool& clearMargins)
{
    clearMargins = false;
    if (!borderlessOn || !marginsPresent)
        return 0;
    const int answer = ask(margin_questions::kBorderlessWithMargins);
    if (answer == kAnswerCancel || answer == kClosed)
        return 2;
    clearMargins = answer == kAnswerYes;
    return 0;
}
