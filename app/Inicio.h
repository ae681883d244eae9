#pragma once

// Starts the console: binds the driver library by name, creates every window and
// runs the event loop. Returns the exit status: 2 when the library or one of its
// functions is missing.
int IniciaConsole(int argc, char **argv);
