#pragma once
// Offered by the card window's side view (pane 1), which holds the card
// document: links its active engine document with the command status.
#include <unknwn.h>

class CCardSessionLink {
public:
    virtual ~CCardSessionLink() = default;
    virtual void EstablishEngineSession(IUnknown* commandStatus) = 0;
};
