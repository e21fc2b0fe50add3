#pragma once
// The image data command (34778, 住所録イメージ設定): a record that names a
// picture shows it in the image data dialog; a record without one goes to
// the image file chooser at once, and the picture chosen is written to the
// record.
#include "framework/FwCmdTarget.h"

class CRecordPictureCommand : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnRecordPicture();
};

// Joins the command to the main window's command route; once at start-up.
void InstallRecordPictureCommand();
