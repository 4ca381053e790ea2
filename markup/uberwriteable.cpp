#include "markup/uberwriteable.h"

#include "markup/textencoding.h"

#include "foundation/appinfo.h"

#include <cstring>

namespace {

constexpr qsizetype kTextBytes = TextEncodings::kMaxUtf8BytesPerUnit;
constexpr qsizetype kCodedBytes = XMLToolbox::kMaxXMLEncodedUtf8BytesPerUnit;

// Room for one write at the end of a writer's bytes: reserved once at its most (kTextBytes for
// each unit of text, kCodedBytes for each unit that is XML-coded), filled through a cursor, and
// cut to what was written when it goes.
class Room
{
public:
    Room(QByteArray& bytes, qsizetype most)
        : mBytes(bytes)
        , mStart(bytes.size())
    {
        bytes.resize(mStart + most);
        mOut = reinterpret_cast<uchar*>(bytes.data()) + mStart;
    }
    ~Room() { mBytes.truncate(reinterpret_cast<char*>(mOut) - mBytes.constData()); }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    void Ascii(char c) { *mOut++ = uchar(c); }
    void Ascii(const char* text, size_t size)
    {
        memcpy(mOut, text, size);
        mOut += size;
    }
    void Text(QStringView text) { mOut = TextEncodings::WriteUtf8(mOut, text.utf16(), text.utf16() + text.size()); }
    void Coded(QStringView text) { mOut = XMLToolbox::WriteXMLEncodedUtf8(mOut, text); }
    void LineEnd() { Text(AppInfo::EndOfLine()); }

    // "<name attributes", without the tag's end.
    void StartTagBody(QStringView name, const XMLToolbox::StringAttributes& attributes)
    {
        Ascii('<');
        Text(name);
        for (const auto& [attributeName, value] : attributes) {
            if (attributeName.isEmpty())
                continue;
            Ascii(' ');
            Text(attributeName);
            Ascii("=\"", 2);
            Text(value);
            Ascii('"');
        }
    }
    // "<name attributes>"
    void StartTag(QStringView name, const XMLToolbox::StringAttributes& attributes)
    {
        StartTagBody(name, attributes);
        Ascii('>');
    }
    void EndTag(QStringView name)
    {
        Ascii("</", 2);
        Text(name);
        Ascii('>');
    }

    // The most that a start tag, its end tag and a line end take, in units of text.
    static qsizetype TagUnits(QStringView name, const XMLToolbox::StringAttributes& attributes)
    {
        qsizetype units = 2 * name.size() + 5 + AppInfo::EndOfLine().size();
        for (const auto& [attributeName, value] : attributes)
            units += attributeName.size() + value.size() + 4;
        return units;
    }

private:
    QByteArray& mBytes;
    qsizetype mStart;
    uchar* mOut = nullptr;
};

} // namespace

void UberWriteable::Write(const QString& text)
{
    {
        Room room(PendingBytes(), kTextBytes * text.size());
        room.Text(text);
    }
    BytesAppended();
}

void UberWriteable::WriteLine(const QString& text)
{
    {
        Room room(PendingBytes(), kTextBytes * (text.size() + AppInfo::EndOfLine().size()));
        room.Text(text);
        room.LineEnd();
    }
    BytesAppended();
}

void UberWriteable::WriteCoded(QStringView text)
{
    {
        Room room(PendingBytes(), kCodedBytes * text.size());
        room.Coded(text);
    }
    BytesAppended();
}

void UberWriteable::WriteStartTag(QStringView name, const XMLToolbox::StringAttributes& attributes, bool endLine)
{
    {
        Room room(PendingBytes(), kTextBytes * Room::TagUnits(name, attributes));
        room.StartTag(name, attributes);
        if (endLine)
            room.LineEnd();
    }
    BytesAppended();
}

void UberWriteable::WriteRegionLine(QStringView name, QStringView content,
                                    const XMLToolbox::StringAttributes& attributes, bool codeContent)
{
    {
        Room room(PendingBytes(), kTextBytes * Room::TagUnits(name, attributes)
                                      + (codeContent ? kCodedBytes : kTextBytes) * content.size());
        room.StartTag(name, attributes);
        if (codeContent)
            room.Coded(content);
        else
            room.Text(content);
        room.EndTag(name);
        room.LineEnd();
    }
    BytesAppended();
}

void UberWriteable::WriteEmptyTagLine(QStringView name, const XMLToolbox::StringAttributes& attributes)
{
    {
        Room room(PendingBytes(), kTextBytes * Room::TagUnits(name, attributes));
        room.StartTagBody(name, attributes);
        room.Ascii("/>", 2);
        room.LineEnd();
    }
    BytesAppended();
}

void UberWriteable::WriteEndTagLine(QStringView name)
{
    {
        Room room(PendingBytes(), kTextBytes * Room::TagUnits(name, {}));
        room.EndTag(name);
        room.LineEnd();
    }
    BytesAppended();
}
