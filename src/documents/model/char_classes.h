#pragma once

namespace kv {

// What the characters of a document's text stand for, as the word, sentence
// and format routines of the document see them.

// Breaks a word: CR, LF, TAB, space, the object anchor (1), NUL, the digits
// and ( ) . , ? ! : ; / \ and the en and em dashes.
bool IsWordDelimiter(char16_t c);
// CR, LF and NUL.
bool IsLineEndChar(char16_t c);
// CR, LF, NUL, '.', '!', '?' and ';'.
bool IsSentenceEnd(char16_t c);
// The characters whose format byte is no font id: CR, LF, NUL and the object
// anchor. Font and mark operations leave them alone.
bool IsNonTextChar(char16_t c);

}  // namespace kv
