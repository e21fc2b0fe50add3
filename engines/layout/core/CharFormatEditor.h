#pragma once
// The character-format commands of a text frame being edited: formats of the
// selected characters, of the paragraphs the selection touches, 縦中横 groups,
// and text inserted at the caret with the format there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/core/FormatRun.h"

namespace qn::pcx {

// A command's value: a number, a size in millimetres or a face name.
struct FormatValue {
    std::int32_t number = 0;
    double real = 0;
    std::u16string face;
};

// What a frame uses where its text sets nothing: the base of the step
// commands (size, line and character spacing).
struct FrameStandard {
    std::int32_t charSize = 0;     // 0.01 mm
    std::int32_t lineSpacing = 0;  // percent
    std::int32_t charSpacing = 0;
};

// Step of the line and character spacing commands, percent.
inline constexpr std::int32_t kSpacingStep = 10;

class CharFormatEditor {
public:
    CharFormatEditor(std::u16string& text, FormatRuns& runs, ParagraphFormats& paragraphs, TextSelection& selection,
                     const FrameStandard& standard);

    // Commands 1-26 (no 5); 0 or the code of a value or command that is not
    // accepted, in which case nothing changes.
    std::uint32_t Apply(int command, const FormatValue& value);
    // Returns one attribute (commands 1, 4, 6, 8-14) to the frame's.
    std::uint32_t Cancel(int command);
    // Inserts at the caret in the caret's format, over the selection when
    // replace is set; the caret ends after the new text.
    void Insert(std::u16string_view inserted, bool replace);

    // The format of the selection's first character; at an empty selection
    // the typing format, else the character before the caret.
    CharFormat SelectionFormat() const;
    ParagraphFormat SelectionParagraph() const;

private:
    struct Unit {
        CharFormat format;
        std::uint32_t group = 0;  // non-zero: member of that 縦中横 group
    };
    using Units = std::vector<Unit>;

    Units Expand() const;
    void Store(const Units& units);
    template <typename Change>
    void ChangeCharacters(Change&& change);
    template <typename Change>
    void ChangeParagraphs(Change&& change);
    std::uint32_t SetGroup(bool on);
    void ClampSelection();

    std::u16string& text_;
    FormatRuns& runs_;
    ParagraphFormats& paragraphs_;
    TextSelection& selection_;
    FrameStandard standard_;
};

// The standard character sizes (0.01 mm) the size steps go through.
std::int32_t NextStandardSize(std::int32_t size, bool larger);

// Puts the caret and the selection's ends between characters (grapheme
// clusters), cut to the text: a caret inside one goes to its nearer edge, a
// selection grows to the whole characters it touches.
void SnapSelection(std::u16string_view text, TextSelection& selection);

// The paragraph that the text unit at pos belongs to.
std::size_t ParagraphAt(std::u16string_view text, std::size_t pos);

// The text with every line break as "\r\n", and runs and the selection moved
// with their characters.
std::u16string PlainTextWithCrLf(std::u16string_view text, FormatRuns& runs, TextSelection& selection);

}  // namespace qn::pcx
