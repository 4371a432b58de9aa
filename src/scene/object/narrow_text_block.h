#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kv {

class TByteReader;
class TByteWriter;

// The texts of an object record (its scripts and its property text) are
// stored as one block each: an unsigned 16-bit length n, then n bytes: the
// text with the narrow-text escape, one byte a character, then a 0 byte.

// Writes the block of text. A text that would need more than 65,534 bytes is
// cut after its last whole line (lines end with lineEnd) that fits, and the
// answer is false; n then still matches what was written.
bool WriteNarrowBlock(TByteWriter& out, const QString& text, QByteArrayView lineEnd);

// Reads a block: its bytes up to the first 0 byte (at the most n), widened
// byte = code, escapes not yet decoded. Length 0 gives the empty text. A
// block that runs past the input fails the reader with "<what> of n bytes
// runs past the data" and gives the empty text.
QString ReadNarrowBlock(TByteReader& in, QStringView what);

}  // namespace kv
