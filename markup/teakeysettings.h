#pragma once

#include <QByteArray>

#include <array>

// The cipher's built-in keys and its check marker. They belong to the document format and
// to the web quiz: key 2 and the marker encipher the e-mail password stored in documents,
// key 1 enciphers the web quiz data file, and the web quiz puts the marker in front of the
// results it sends back. So they are constants of the program and must never change; the
// base class gives them, and only tests register other settings.
class TEAKeySettings
{
public:
    virtual ~TEAKeySettings() = default;

    // The four words of built-in key 0, 1 or 2 (all zero for another number).
    virtual std::array<quint32, 4> GetBuiltInKey(int number) const;
    // Two ASCII letters put in front of every plain text before enciphering.
    virtual QByteArray GetCheckMarker() const;
};

// The registered settings (never null; the program's constants until something is registered).
const TEAKeySettings& TEAKeys();
// Registers settings (not owned); nullptr restores the program's constants.
void SetTEAKeySettings(const TEAKeySettings* settings);
