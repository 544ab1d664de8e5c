#pragma once

#include <QByteArray>

// Character errors between what was sent and what was received: the edit distance (insertions,
// deletions and substitutions).
namespace CharacterErrors {
int editDistance(const QByteArray& sent, const QByteArray& received);
}
