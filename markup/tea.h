#pragma once

#include "markup/teakey.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

// The TEA cipher and its text framing. An enciphered text is one run of upper-case hex
// digits: the start sequence "X<key length>BW", a pad digit and an eight-digit checksum
// in clear, then the cipher blocks of the check marker and the UTF-8 plain text.
// Module state (the self test, the highest key length accepted) is per process; call
// from the GUI thread only.
namespace TEA {

// keyLength: how many key words the cipher uses, 0 (none), 1, 2 or 4.
QString Encipher(const QString& text, const TEAKey& key, int keyLength);
// The same digits for text given as its UTF-8 bytes, in two steps, so that the enciphering may
// run on a worker thread. PrepareToEncipher (GUI thread) does what needs the module state: the
// self test, once, and telling the user of a bad key length. EncipherUtf8Prepared then hands the
// digits to the sink in pieces of Latin-1, so that the enciphered form of a large text is never
// held whole; it may run on any thread.
void PrepareToEncipher(int keyLength);
void EncipherUtf8Prepared(const QByteArray& utf8, const TEAKey& key, int keyLength,
                          const std::function<void(QByteArrayView)>& sink);

// Finds the first start sequence anywhere in the text and reads the enciphered block after it
// as a mail gives it (SafeTextReader::ReadBlock), at the end its rule takes among those that hold
// (confirmed by the checksum, the padding and the deciphered bytes being text). Gives:
// - "" when the digits make 9 bytes or fewer;
// - the text unchanged when it holds no start sequence, or names a key length above the
//   highest one accepted (then with enciphered set);
// - the deciphered block, with checksumRight, when one of its ends is taken;
// - otherwise the text deciphered from every upper-case hex digit after the start sequence,
//   whatever stands between them, with checksumRight false: a wrong key (markerFound false), or
//   damaged data (changed, cut short, several texts run together), deciphered as far as it goes
//   so that the caller can decide to show it anyway. A pad digit larger than the deciphered
//   bytes gives "".
// readEnd, when given and a start sequence is found: the text index after the last line read,
// up to the confirmed end, else up to the last digit line of the block. heldEnd, when given with
// readEnd: the text index after the last line of a longer end that holds as well (digit lines under
// the end taken with which the block reads whole again, which are not read into it); readEnd where
// none does.
QString Decipher(const QString& text, const TEAKey& key, bool& enciphered, bool& markerFound,
                 bool& checksumRight, qsizetype* readEnd = nullptr, qsizetype* heldEnd = nullptr);
QString Decipher(const QString& text, const TEAKey& key);

// Every end at which the enciphered digits after a start sequence read whole (every upper-case hex
// digit of the text, whatever stands between them): the checksum, the padding, the check marker
// and the deciphered bytes being text. Digits after the start sequence, shortest first. One pass:
// the blocks are deciphered once, with a running checksum.
QList<qsizetype> WholeEnds(QStringView afterStart, const TEAKey& key, int keyLength);

// The highest key length Decipher accepts; a value below 2 is lifted to 2 as soon as
// Decipher meets an enciphered text.
void SetMaxDecipherKeyLengthAllowed(int keyLength);
int GetMaxDecipherKeyLengthAllowed();

// The hex form of the start sequence for CoreApp().mEncryptionKeyLength ("58324257" for 2).
QString GetDefaultSafeStartSequence();

// One 8-byte block as two words (big-endian halves); 16 cycles.
void Encipher64(const quint32 in[2], quint32 out[2], const TEAKey::Words& key, int keyLength);
void Decipher64(const quint32 in[2], quint32 out[2], const TEAKey::Words& key, int keyLength);

} // namespace TEA
