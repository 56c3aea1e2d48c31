// The play types screen of set-up: types 1-18 shown, the names of the user-defined types 19-24
// edited.
#pragma once

void SetUpPlayTypes();
