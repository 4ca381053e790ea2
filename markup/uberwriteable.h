#pragma once

#include "markup/writeable.h"
#include "markup/xmltoolbox.h"

#include <QByteArray>
#include <QStringView>

// What every save writes through: a file stream or a memory buffer. Every writer keeps its text
// as UTF-8; the writes here append to the writer's pending bytes and then let it hand them on.
// The tag writes build their line straight in those bytes, with no text in between: a save
// writes several for every question.
class UberWriteable : public Writeable
{
public:
    void Write(const QString& text) final;
    // Writes the text followed by the line end (AppInfo::EndOfLine).
    void WriteLine(const QString& text);
    // The text XML-coded (XMLToolbox::XMLEncode) on the way.
    void WriteCoded(QStringView text);

    // "<name attributes>", with the line end when endLine. Attribute values are written as given.
    void WriteStartTag(QStringView name, const XMLToolbox::StringAttributes& attributes, bool endLine);
    // "<name attributes>content</name>" and the line end; the content is XML-coded on the way
    // when codeContent, else written as given.
    void WriteRegionLine(QStringView name, QStringView content, const XMLToolbox::StringAttributes& attributes,
                         bool codeContent);
    // "<name attributes/>" and the line end.
    void WriteEmptyTagLine(QStringView name, const XMLToolbox::StringAttributes& attributes);
    // "</name>" and the line end.
    void WriteEndTagLine(QStringView name);

protected:
    // The UTF-8 bytes that the writer has not handed on yet; writes append to them.
    virtual QByteArray& PendingBytes() = 0;
    // Called after every write, to hand the pending bytes on when the writer wants to.
    virtual void BytesAppended() = 0;
};
