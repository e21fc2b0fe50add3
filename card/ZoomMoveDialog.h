#pragma once
// CZoomMoveDialog (2067 "ズーム・移動"): moves the picture inside the
// selected picture frame by a number of millimetres and zooms it in steps of
// 5 %, the frame keeping its place and size. The card shows each change half
// a second after the last press; Cancel puts the first view back.
#include <cstdint>
#include <optional>

#include "card/DraftDialog.h"
#include "card/ZoomMoveViewport.h"
#include "layout/Pcx.h"

class CZoomMoveDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 2067;
    static constexpr int kUp = 9512, kLeft = 9242, kCentre = 9248, kRight = 9246, kDown = 9244;
    static constexpr int kMoveAmount = 9022, kZoomIn = 9250, kZoomOut = 9251, kZoomPercent = 9028,
                         kWholeZoom = 9252, kReset = 3;
    static constexpr UINT_PTR kApplyTimer = 7;
    static constexpr UINT kApplyDelay = 500;
    static constexpr INT_PTR kPendingError = 3;

    explicit CZoomMoveDialog(PCXDOC document) : CDraftDialog(kTemplateId), m_document(document) {}

    std::uint32_t PendingError() const { return m_pendingError; }
    // The view the card is to show; none before the dialog started.
    const CZoomMoveViewport* Working() const { return m_working ? &*m_working : nullptr; }
    bool IsWaiting() const { return m_waiting; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnTimer(UINT_PTR id) override;

private:
    void Fail(std::uint32_t code);
    void MoveBy(int id);
    void SetZoom(int percent, bool now);
    void ShowZoom();
    void Enable();
    void Wait();
    // The working view to the card; false when the engine refused it.
    bool Apply();
    void KeepPlace(int moveAmount);
    int ReadNumber(int id, int low, int high, int fallback) const;

    PCXDOC m_document;
    int m_area = -1;
    PcxRect m_frame{};
    std::optional<CZoomMoveViewport> m_working;
    PcxPoint m_startOrigin{};
    PcxSize m_startExtent{};
    int m_moveAmount = 5;
    bool m_waiting = false;
    bool m_filling = false;
    std::uint32_t m_pendingError = 0;
};
