// Draft night: franchises take players from the available list.
#include "roster/roster_modes.h"

#include "ui/screen.h"

void DraftNight() { ShowHeader("DRAFT NIGHT"); }
