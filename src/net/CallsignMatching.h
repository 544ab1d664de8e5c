#pragma once

#include "shell/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

// Where the entry row finds the master call signs that contain typed text, and whom it tells
// about a station it added to the master database. The program plugs in its in-memory
// call-sign index at start-up; without one, the master table itself is searched.
// UI thread only.
class CallsignMatching {
public:
    // At most `limit` call signs containing the text, sorted; limit < 0 means all of them.
    using Finder = std::function<QStringList(const QString& text, int limit)>;
    using AddedListener = std::function<void(const QString& callsign)>;

    static void install(Finder finder, AddedListener addedListener);
    static void uninstall();
    static bool isInstalled();

    // Call signs containing the text literally (case-insensitive), upper-cased, sorted, each
    // once, at most `limit` of them (all when negative). Empty text gives none.
    static QStringList matching(const QString& text, const Database& master, int limit = -1);
    static void stationAdded(const QString& callsign);
};
