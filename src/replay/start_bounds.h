#pragma once

#include "play/derby_start.h"

// Whether every number of a derby's start lies where the game itself can put it. A replay is
// input from anyone: a shared link, a file mailed in, an entry sent to a board. The derby reads
// its start's records on its first frames before it sets them afresh, so a number the game could
// never have written would index past a table, divide by nothing or overflow a count there.
bool start_in_bounds(const DerbyStart& s);
