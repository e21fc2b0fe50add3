#pragma once
// The view-support library's status codes as the program's small negative numbers.
#include <cstdint>

// 0 or positive gives 0; known failures their number; any other failure -255.
int MapViewStatus(std::int32_t status);
