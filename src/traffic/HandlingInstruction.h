#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// NTS handling instructions: a blank for none, or HXA to HXG; HXA, HXB and HXF take a parameter
// that follows the code after a "-".
namespace HandlingInstruction {
// The pick list: " ", "HXA", ... "HXG".
const QStringList& choices();
// The code a letter key picks (A to G, either case); empty for any other key.
QString codeForLetter(QChar letter);
// What the code asks of the stations that handle the radiogram; empty for the blank.
QString meaning(const QString& code);
// What the operator is asked for a code that takes a parameter; empty for the others.
QString parameterPrompt(const QString& code);
// The handling field for a picked code: the code, then "-" and the parameter when the code
// takes one and one was given.
QString withParameter(const QString& code, const QString& parameter);
} // namespace HandlingInstruction
