#pragma once
// What the greeting panel's page asks of the panel that hosts its card:
// which display type the panel shows and a switch to another.
class IGreetingPanel {
public:
    // 1 the address list below, 2 the sample sentences, 3 the addressee's card.
    enum : int { kShowList = 1, kShowSamples = 2, kShowCard = 3 };
    virtual ~IGreetingPanel() = default;
    virtual int DisplayType() const = 0;
    // Whether the panel can show the type at all.
    virtual bool OffersDisplayType(int type) const = 0;
    // The panel makes its card again once the asking message is handled.
    virtual void ChangeDisplayType(int type) = 0;
    // Type 2: the sentence selected in the sample list goes into the
    // greeting; false when none is selected.
    virtual bool ApplySelectedSample() = 0;
};
