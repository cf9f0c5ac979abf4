#pragma once

// The Windows game is a windowed program: started from a console, it has none of its own, so
// what --help and --version print goes to the console it was started from. Output already sent
// somewhere (a pipe, a file) stays there.
void attach_parent_console();
