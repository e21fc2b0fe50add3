#include "card/message/PasteLimit.h"

bool PasteFits(const CQxEditCore& box, std::u16string_view pasted, int limit) {
    // A copy of the text and selection with room to spare takes the paste
    // by the same rules (line breaks, dropped control characters, pairs).
    CQxEditCore trial;
    trial.SetMultiLine(box.IsMultiLine());
    trial.SetAllowedChars(box.AllowedChars());
    trial.SetRefusedChars(box.RefusedChars());
    trial.SetMaxLength(65535);
    trial.SetText(box.Text().c_str());
    trial.MoveCaret(box.SelectionStart(), false);
    trial.MoveCaret(box.SelectionEnd(), true);
    trial.InsertFiltered(pasted);
    return trial.Length() <= limit;
}
