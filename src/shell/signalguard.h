#pragma once
// SIGTERM (the end of a desktop session, kill) and SIGINT (Ctrl+C in the
// terminal that started the program) save the work as it stands and end the
// program at once, whatever it is doing: the offer to go on with a saved
// work and any other question included.

// Installs the handlers. Called once the application object exists.
void EndOnTerminationSignals();

// A termination signal came: nothing more is asked, opened or started, and
// the event loop is not entered again.
bool TerminationRequested();
