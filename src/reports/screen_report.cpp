#include "reports/screen_report.h"

#include "ui/messages.h"

void ScreenReport(FranchiseTotals&) { ShowMessage("The Screen Report Is Not Built Yet", MessageWarning); }
