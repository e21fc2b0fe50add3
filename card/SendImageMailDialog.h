#pragma once
// CSendImageMailDialog (3119 "画像ではがき送信"): the card shown goes out as
// a JPEG picture. The dialog shows the picture's size in dots, changes it
// through 画像の大きさ (変更...), opens a trial picture (テスト表示) and, on
// OK, writes the picture under a time-stamped name in the work folder.
#include <windows.h>

#include <cstdint>
#include <string>

#include "card/DraftDialog.h"
#include "layout/Pcx.h"

class CCardDocument;

// Why the card cannot go as a picture postcard, 0 when it can: 0x0F801202
// not on the picture-postcard paper, 0x0F801203 not of that paper's size
// (turned with the card), 0x0F802334 nothing on it (no background, no frame shown).
std::uint32_t ImagePostcardRefusal(PCXDOC document);
// The same, with the message shown when the card cannot go.
bool CanSendAsImagePostcard(PCXDOC document);
// The first ratio: the one that makes the longer side 800 dots.
int InitialImageRatio(SIZE pixels);
// folder\hYYYYMMDDhhmmss.jpg of the time, or folder\temp.jpg.
std::wstring SentImagePath(const std::wstring& folder, bool timeStamped, const SYSTEMTIME& time);
// At exit: the pictures left in the work folder (every .jpg) are deleted.
// A folder that does not exist is not made for it.
void DeleteSentImages();

class CSendImageMailDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3119;
    static constexpr int kMail = 6027, kPosting = 6028, kSizeText = 11199, kTrial = 11200, kChange = 11201;
    enum Service { kByMail = 1, kByPosting = 2 };

    explicit CSendImageMailDialog(const CCardDocument& cards) : CDraftDialog(kTemplateId), m_cards(cards) {}

    // After OK: how the picture goes and the picture written.
    int GetService() const { return m_service; }
    const std::wstring& GetImagePath() const { return m_path; }
    int GetRatio() const { return m_ratio; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void UpdateImageSize(int ratio);
    // Writes the card's picture; false (message shown) when it could not.
    bool MakeImage(std::wstring& path, bool timeStamped);

    const CCardDocument& m_cards;
    SIZE m_pixels{};
    int m_ratio = 100;
    int m_service = kByMail;
    std::wstring m_path;
};
