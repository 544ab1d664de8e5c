#include "CallsignWindows.h"

#include "CallmasterWindow.h"
#include "callsigns/CallsignIndex.h"
#include "net/CallsignMatching.h"
#include "shell/windows/WindowRegistry.h"

void registerCallsignWindows() {
    WindowRegistry::instance().registerKind(QStringLiteral("callmaster"),
                                            [] { return new CallmasterWindow(); });
    // The check-in entry row finds its matches in the index and reports the stations it adds,
    // so a keystroke never scans the master table.
    CallsignMatching::install(
        [](const QString& text, int limit) {
            return CallsignIndex::master().matching(text, limit);
        },
        [](const QString& callsign) { CallsignIndex::master().add(callsign); });
}
