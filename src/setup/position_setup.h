// The positions screen of set-up: #Draft and #Start of the nine pre-defined positions, and code,
// description, #Draft and #Start of the user-defined positions 10-20.
#pragma once

void SetUpPositions();
