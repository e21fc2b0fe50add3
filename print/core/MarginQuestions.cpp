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
        if (host.ask(kOfferPrinterSettings) != kAnswerYes)
            return true;
        if (host.openPrinterQuickSettings)
            host.openPrinterQuickSettings();
        return false;
    }
    if (facts.allDocuments) {
        for (const std::optional<CardMargins>& card : facts.backCards) {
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
    return answer != kAnswerCancel && answer != kClosed;
}
