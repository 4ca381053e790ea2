#pragma once

#include <QString>
#include <QVariant>

#include <memory>

// One key with one typed value, and its text form, the Pref block:
//   <Pref type="Kind">
//   <Key>key</Key>
//   <Value>value text</Value>
//   </Pref>
// Subclasses say how their kind is named and how a value becomes text and back.
class Preference
{
public:
    Preference() = default;
    Preference(const QString& key, const QVariant& value);
    virtual ~Preference() = default;

    virtual QString Key() const;
    virtual QVariant Value() const;
    // The block text, lines joined by the platform line end, no line end after the last.
    virtual QString XML() const;
    // Reads key and value from a block text; what the text lacks keeps its value.
    virtual void SetXML(QStringView text);

    // The preferences' own coding of "&", "<" and ">" (not the document's entity coding).
    static QString XMLEncode(const QString& text);
    static QString XMLDecode(const QString& text);
    // The first occurrence at or after from of a needle, in any letter case. Meant for
    // markup such as "<Key>": it walks from one occurrence of the needle's first character
    // to the next, which is much quicker than a general case-blind search.
    static qsizetype IndexOfMarkup(QStringView text, QStringView needle, qsizetype from);
    // Where an element "<name>text</name>" and its text lie; at is -1 when there is none.
    struct ElementText
    {
        qsizetype at = -1;    // the element's "<"
        qsizetype start = 0;  // its text: [start, end)
        qsizetype end = 0;
        bool Found() const { return at >= 0; }
    };
    // The first such element that starts at or after from, the name in any letter case
    // and the text holding neither "<" nor ">". Reads only as far as the element's end.
    static ElementText FindElementText(QStringView text, QStringView name, qsizetype from = 0);

protected:
    virtual QString VirtualXMLEncode(const QString& text) const;
    virtual QString VirtualXMLDecode(const QString& text) const;

    // The hooks of each kind; the base answers the empty text and nil.
    virtual QString Event_ValueToString(const QVariant& value) const;
    virtual QString Event_GetType() const;
    virtual QVariant Event_StringToValue(const QString& text) const;

    QString pKey;
    QVariant pValue;
};

using PreferencePtr = std::shared_ptr<Preference>;
Q_DECLARE_METATYPE(PreferencePtr)
