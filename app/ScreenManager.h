#pragma once
// CScreenManager: the main frame's window table. Fourteen panes by id, the
// two child frames, and up to three columns with the pane shown in each and
// the pane shown there before. Panes on screen are told of shared changes.
#include <array>
#include <cstdint>

// A pane of the window table; the table does not own it.
class CScreenPane {
public:
    virtual ~CScreenPane() = default;
    // A shared change made by another pane (or by the frame).
    virtual void OnScreenChange(int event, std::intptr_t data) = 0;
};

class CScreenManager {
public:
    static constexpr int kPaneCount = 14;
    static constexpr int kColumnCount = 3;
    enum : int {
        kListPane = 0,
        kCardPane = 1,
        kAddressCardPane = 2,
        kBackSamplesPane = 3,
        kFrontSamplesPane = 4,
        kSenderPane = 9,
    };

    // False for an id outside 0-13.
    bool SetPane(int id, CScreenPane* pane);
    CScreenPane* GetPane(int id) const;
    // Id of a registered pane, -1 when it is not in the table.
    int FindPane(const CScreenPane* pane) const;
    // Forgets the pane (and takes it out of its column); the caller destroys it.
    void DestroyPane(int id);

    // Puts the panes in columns 0..; -1 ends the list. Each column keeps the
    // pane it showed before.
    void SetColumns(int column0, int column1 = -1, int column2 = -1);
    int GetColumnCount() const;
    int GetColumnPane(int column) const;
    int GetPreviousColumnPane(int column) const;
    bool IsPaneShown(int id) const;

    // Tells every pane on screen but the sender; returns how many were told.
    int NotifyAll(const CScreenPane* sender, int event, std::intptr_t data);

    void* m_pListFrame = nullptr;  // child frame of the list document
    void* m_pCardFrame = nullptr;  // child frame of the card window

private:
    std::array<CScreenPane*, kPaneCount> m_panes{};
    std::array<int, kColumnCount> m_columns{-1, -1, -1};
    std::array<int, kColumnCount> m_previous{-1, -1, -1};
};
