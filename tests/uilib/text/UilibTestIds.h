#pragma once
// String resources of the uilib tests.
#define IDS_SHORT 1234
#define IDS_LONG 1235    // 600 characters
#define IDS_BORDER 1236  // 253 characters: the first load cannot tell it was not cut
#define IDS_LONG_LENGTH 600
#define IDS_BORDER_LENGTH 253
