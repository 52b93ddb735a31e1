#pragma once
// Shift-JIS (code page 932) text, through iconv.
#include <QByteArray>
#include <QString>

namespace brova::ui {

// True when every character of the text has a code page 932 form.
bool sjisable(const QString& text);
// The code page 932 form; characters without one become '?'.
QByteArray tosjis(const QString& text);
// Decodes code page 932; a byte sequence that does not decode becomes '?' per bad byte.
QString fromsjis(const QByteArray& bytes);
// True when the bytes are code page 932 text throughout, with no byte sequence that does
// not decode (a lead byte cut off at the end counts as one).
bool sjisdecodes(const QByteArray& bytes);
// A fixed field of n bytes: the text's code page 932 form, cut before any character that
// would pass n bytes, padded with spaces (0x20).
QByteArray sjisfield(const QString& text, int n);
// How many bytes the text takes in code page 932.
int sjislength(const QString& text);

} // namespace brova::ui
