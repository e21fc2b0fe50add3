#pragma once
// CDialogProfile: a dialog's remembered choices, stored under the product
// root, "\User\Dialog\" and the profile id.
#include "services/settings/QxValueExchange.h"

class CDialogProfile : public CQxValueExchange {
public:
    explicit CDialogProfile(WORD id);
};
