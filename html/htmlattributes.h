#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The attributes of one tag, looked up regardless of letter case. Names and values keep
// their case; a later attribute of the same name replaces the earlier one. The tag's
// name is kept under the key "<>".
class HTMLAttributes
{
public:
    void Clear()
    {
        mEntries.clear();
        mIndex.clear();
    }
    void Set(const QString& name, const QString& value);
    bool Contains(const QString& name) const;
    // The value under name, or def when there is none.
    QString Value(const QString& name, const QString& def = QString()) const;
    const QList<QPair<QString, QString>>& Entries() const { return mEntries; }

private:
    QList<QPair<QString, QString>> mEntries;
    // Lower-case name to position in mEntries.
    QHash<QString, qsizetype> mIndex;
};
