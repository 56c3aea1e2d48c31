// Builds the delivered league files from their readable sources: the settings template with the
// schedule tables (SYSTEMP.DAT), the NFL roster (PLAYERS.DAT), the help text (HELPFILE.DAT and
// HELPFILE.I01), the title pictures (ZORHerc.PCX, ZORCGA.PCX, ZOREGA.PCX) and the chart fonts
// (Helv8.GFN, Helv12.GFN, with the HERSHEY.TXT acknowledgement).
#pragma once
#include <string>

// The bytes of the settings template: every setting blank except the automatic monitor type,
// divisions off and the names of the system-defined play types 13-18; then every schedule table
// at its position.
std::string SystemTemplate();

// Builds every delivered file from the sources in `assets` (nfl1992.csv, help/*.txt) and the
// Hershey simplex font file `strokeFont` (.jhf) into the
// folder `out` (created when missing). The files are made in a staging folder inside `out` and
// moved into place only when all of them were made. False with a message on the first fault.
bool BuildLeagueFiles(const std::string& assets, const std::string& strokeFont, const std::string& out,
                      std::string& error);
