#pragma once

// The obscured form of the importer's user names and passwords: Blowfish in
// CBC mode with a zero initialisation vector, keyed by the MD5 digest of a key
// text, written as upper-case hexadecimal digits. Anyone holding the options
// and this code can read them back: it hides a password from a glance at the
// configuration, it does not protect it.

#include <QString>

/// `plain` (as UTF-8, zero-padded to whole 16-byte blocks, at least one)
/// enciphered with the key derived from `keyText`, as upper-case hex digits:
/// 32 for texts shorter than 16 bytes, 32 more for every further 16 bytes.
QString VnMtEncipher(const QString &plain, const QString &keyText);

/// The text `stored` holds under `keyText`: up to the first zero byte, read
/// as UTF-8. Empty when `stored` is empty or is not a whole number of cipher
/// blocks in hex digits.
QString VnMtDecipher(const QString &stored, const QString &keyText);
