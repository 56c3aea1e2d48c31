// The reports program (main-menu choice "H!Reports and Graphs"): fixes the report week, reads the
// season's franchise totals once, asks where reports go, and offers every printed report, the
// screen report and the standings graph through the reports menu and its five sub-menus.
#pragma once

// Called by the main menu with the loading message still shown; returns to the main menu.
void ReportsAndGraphs();
