// Storing the set-up: every setting written to the system file at once.
#pragma once

// SaveSystemRecord, with the error box when the system file could not be written. False then.
bool SaveSetUp();
