// The host's one text codec: UTF-16 (the module's texts) <-> UTF-8 (the
// operating system, the terminal, files) and UTF-8 <-> ISO 8859-1 (the bytes
// of FITS keyword fields). Every decoder here reads UTF-8 the same way: an
// overlong form, a surrogate, a value beyond U+10FFFF, a stray or missing
// continuation byte is malformed, and each of its bytes counts as one
// malformed character.
#ifndef TRVX_HOSTAPP_BASE_TEXTCODEC_H
#define TRVX_HOSTAPP_BASE_TEXTCODEC_H

#include <string>
#include <string_view>

namespace hostapp {

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Malformed sequences become U+FFFD, one per offending byte.
std::u16string Utf8ToUtf16(std::string_view text);

// Whether `text` holds no malformed sequence (Utf8ToUtf16 then replaces
// nothing).
bool IsValidUtf8(std::string_view text);

// `text` for a message: well-formed sequences as they are, each byte of a
// malformed one as "\xNN" (upper-case hex).
std::string EscapeMalformedUtf8(std::string_view text);

// `text` safe for a terminal: each control character - C0 (U+0000 to
// U+001F), DEL and C1 (U+0080 to U+009F, among them U+009B, which a terminal
// may take as the start of a control sequence) - as "\u" and four hex
// digits ("\u009b", as JSON writes it), each byte of a malformed sequence as
// "\xNN"; everything else as it is.
std::string EscapeControlCharacters(std::string_view text);

// Each character up to U+00FF becomes its byte; a character above it, and
// each byte of a malformed sequence, becomes "?".
std::string Utf8ToLatin1(std::string_view utf8);
// True when `utf8` is well formed and every character is at most U+00FF.
bool IsLatin1Representable(std::string_view utf8);
// Each byte becomes the character of the same code.
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace hostapp

#endif
