#pragma once

#include <QString>
#include <QStringList>

namespace kv {

// The Vietnamese letters the on-screen keyboard offers after a key: the
// marked forms of a typed vowel or of d/D, and the tones of a chosen â, ă, ê,
// ô, ơ or ư. Empty when the text or letter opens no row.
QStringList AccentRowFor(const QString& typed);
QStringList ToneRowFor(QChar chosen);

}  // namespace kv
