#pragma once

#include <QList>
#include <QString>

// The sound server's monitor sources (what each output plays), which Qt Multimedia leaves out of
// its inputs: listening to one decodes what the computer itself plays. Empty when no PulseAudio
// server answers.
class MonitorSources {
public:
    struct Source {
        QString name;
        QString description;
        int sampleRate = 0;
    };

    static QList<Source> list();
};
