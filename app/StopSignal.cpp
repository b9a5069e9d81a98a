#include "app/StopSignal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int sig) { received = sig; }
}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);  // a closed terminal stops a run as cleanly as Ctrl-C
}

bool StopSignal::Requested() { return received != 0; }
int StopSignal::Signal() { return received; }
