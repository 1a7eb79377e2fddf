#pragma once

#include <QByteArray>

namespace Vantel::Core::Xml::CharacterData {

// Decodes character data where it lies, as the XML reader does: the five
// predefined entities and character references become their characters, a
// line end ("\r\n" or a lone '\r') becomes '\n', and an '&' that starts no
// reference stands for itself. Reading stops at the first '<' or at `end`,
// whichever comes first; `*stop` gets where it stopped. The decoded text is
// never longer than what it came from; its length is returned.
qsizetype decodeInPlace(char* begin, char* end, char** stop);

// Appends `text` as character data that decodes to it again: '&', '<', '>'
// and carriage returns are written as references.
void appendEscaped(QByteArray& out, const char* text, qsizetype size);

} // namespace Vantel::Core::Xml::CharacterData
