#pragma once

// SIGTERM, SIGINT and SIGHUP during a headless run: the run stops at the next frame, still reports, and exits
// non-zero, so `timeout` and Ctrl-C end a scripted battle cleanly.
class StopSignal {
public:
    // Takes the signals over from whatever handler was there (SDL's turns them into quit events that a
    // headless run never reads).
    static void Install();
    static bool Requested();
    // The signal that arrived, 0 when none.
    static int Signal();
    // Exit code of an interrupted run: 128 + the signal, as a shell reports it.
    static int ExitCode() { return 128 + Signal(); }
};
