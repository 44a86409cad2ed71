#include "shell/signalguard.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>

#include "shell/forms.h"
#include "shell/mainform.h"

namespace {

int signalSockets[2] = {-1, -1};
std::atomic<bool> terminating{false};

// All a signal handler may safely do: note the signal and wake the loop.
void OnTerminationSignal(int) {
    terminating.store(true);
    const char byte = 1;
    if (::write(signalSockets[1], &byte, 1) < 0) {
    }
}

}  // namespace

bool TerminationRequested() {
    return terminating.load();
}

void EndOnTerminationSignals() {
    if (signalSockets[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
    auto* notifier =
        new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte = 0;
        if (::read(signalSockets[0], &byte, 1) < 0) {
        }
        notifier->setEnabled(false);
        // No question at the end of a desktop session: the work is saved as
        // it stands and goes on at the next start. While a saved work is
        // only being offered nothing is written, so its file stays as it is.
        if (MainForm) MainForm->SaveSession();
        // exit(), not quit(): quit would ask every window to close, and the
        // main window asks first. It ends every loop running, a question's
        // included, and no loop started after it runs; main() does not
        // enter its own when this came before it.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
