#pragma once
// CSampleLoader: made on the stack around one sample load. It puts a sample
// card file from a parts library on the active sheet, as a card read in
// (the sheet is no longer the card it was kept as), and tells the user of
// a failure by its code.
#include <string>

class CCardDocument;

class CSampleLoader {
public:
    // What a successful load reported when some of its fonts were replaced.
    static constexpr unsigned long kLoadedWithNotice = 0x0F80084B;

    CSampleLoader(CCardDocument& document, std::wstring file) : m_document(document), m_file(std::move(file)) {}

    // 1 when the sample is on the card, else 0. A failure's code is shown
    // (20 is the engine's own quiet refusal); with interactive, a load whose
    // engine result was 10 to 15 is followed by a notice.
    int LoadSample(bool interactive);

private:
    CCardDocument& m_document;
    std::wstring m_file;
};
