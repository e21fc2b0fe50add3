#pragma once
// Pictures that live inside a card, taken out into files of the work folder
// so that an editor, or the card itself after a read, can work on them
// again: the background (of the card or a frame), the underlay, a frame's
// photo frame and a frame's letter-paper ruling. Each writes under its own
// name ("背景", "下絵", "フレイム", "便箋") with the extension of the file the
// picture was made from; a picture that came from no file writes nothing.
#include <string>

#include "services/content/FileHelpers.h"
#include "layout/Pcx.h"

// The source of each is a card document (PCXDOC), the argument an area
// index (-1 for the card itself where that has the picture).
class CBackgroundExtractor : public CTempFileExporter {
public:
    HGLOBAL GetData(void* source, LPARAM area) override;
    std::wstring GetBaseName() override { return L"背景"; }
    std::wstring GetExtension(void* source, LPARAM area) override;
};

class CUnderlayExtractor : public CTempFileExporter {
public:
    HGLOBAL GetData(void* source, LPARAM area) override;
    std::wstring GetBaseName() override { return L"下絵"; }
    std::wstring GetExtension(void* source, LPARAM area) override;
};

// The engine keeps the block; it starts with its byte count.
class CPhotoFrameExtractor : public CTempFileExporter {
public:
    bool WriteBytes(const std::wstring& path, const void* data, std::size_t size) override;
    HGLOBAL GetData(void* source, LPARAM area) override;
    std::wstring GetBaseName() override { return L"フレイム"; }
    std::wstring GetExtension(void* source, LPARAM area) override;
    bool KeepsData() override { return true; }
};

class CLetterPaperExtractor : public CTempFileExporter {
public:
    HGLOBAL GetData(void* source, LPARAM area) override;
    std::wstring GetBaseName() override { return L"便箋"; }
    std::wstring GetExtension(void* source, LPARAM area) override;
};

// The card's underlay written to the work folder; empty when it has none.
std::wstring ExtractUnderlay(PCXDOC document);
