#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The ARRL numbered radiograms: standard texts a radiogram carries as "ARL" and the number in
// words ("ARL SIXTY ONE"), spelt out only on delivery. A text's blanks ("_____") take the
// fill-ins that follow the number words in the message, up to an "X" or the next "ARL".
namespace ArlRadiograms {
struct Text {
    int number;
    QString words; // the number as the message carries it: "SIXTY ONE"
    QString text;  // with a "_____" for every fill-in
    int blanks() const;
};
// The whole list, in the order the ARRL publishes it.
const QList<Text>& all();
// Each ARL numbered radiogram of a message text, spelt out with its fill-ins for the addressee:
// "ARL SIXTY TWO: Greetings and best wishes to you for a pleasant CHRISTMAS holiday season."
// A blank left without a fill-in stays "_____".
QStringList spelledOut(const QString& messageText);
} // namespace ArlRadiograms
