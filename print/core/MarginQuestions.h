#pragma once
// The questions about the cards' margins asked before the print dialog,
// while the printer is set as they are about: in the front design mode the
// printer's settings are offered instead; otherwise cards whose margins are
// set are named, and the active card's margins may be cleared. Portable: the
// caller answers the questions and does what the answers ask.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct CardMargins {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool AnySet() const { return left != 0 || top != 0 || right != 0 || bottom != 0; }
};

struct MarginQuestionHost {
    std::function<int(std::uint32_t code)> ask;
    std::function<void()> openPrinterQuickSettings;
    std::function<void()> clearActiveMargins;
};

struct MarginQuestionCase {
    bool printerMode = false;  // the printer is set as the questions are about
    bool frontDesign = false;  // the main window designs the front
    bool allDocuments = false; // the back cards, else the active card
    // Each back card's margins; nullopt for one whose data cannot be read.
    std::vector<std::optional<CardMargins>> backCards;
    CardMargins activeCard;
};

namespace margin_questions {
constexpr std::uint32_t kOfferPrinterSettings = 0x0F8011F0;
constexpr std::uint32_t kActiveHasMargins = 0x0F8011F1;
constexpr std::uint32_t kBackHasMargins = 0x0F8011F2;
constexpr std::uint32_t kBorderlessWithMargins = 0x0F8011F3;
}  // namespace margin_questions

// False when the user chose not to print (or a back card is unreadable).
bool ConfirmMarginsBeforePrint(const MarginQuestionCase& facts, const MarginQuestionHost& host);

// The printer option page's question before borderless printing of a card
// with margins: 0 go on (clearMargins set when the user agreed to clear
// them), 2 stay in the print dialog.
int ConfirmBorderlessMargins(bool borderlessOn, bool marginsPresent, const std::function<int(std::uint32_t code)>& ask,
                             bool& clearMargins);
