#pragma once

#include <QString>

#include <array>

// The 128-bit key of the TEA cipher: four 32-bit words k0..k3. Keys are values: the
// words are copied in and out.
class TEAKey
{
public:
    using Words = std::array<quint32, 4>;

    // From a password: its UTF-8 bytes followed by a fixed key string, the first 16
    // bytes read as four big-endian words.
    explicit TEAKey(const QString& password);
    explicit TEAKey(const Words& words);
    // Built-in key 0, 1 or 2 from the registered TEAKeySettings; another number is an
    // internal error and gives a key of four zero words.
    explicit TEAKey(int builtInNumber);

    const Words& GetKey() const { return mKey; }
    // "0xK0 0xK1 0xK2 0xK3", each word as eight upper-case hex digits: 43 characters.
    QString GetKeyDigitsAsFlashString() const;

    static QString UByteToHexString(quint8 value);
    static QString UInt32ToHexString(quint32 value);

private:
    static Words GetKeyFromString(const QString& password);

    Words mKey{};
};
