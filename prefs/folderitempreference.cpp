#include "prefs/folderitempreference.h"

#include "foundation/appinfo.h"
#include "prefs/valueconvert.h"

namespace {

constexpr qsizetype kBase64LineLength = 76;

QString ReferenceData(const QVariant& value)
{
    if (ValueConvert::KindOf(value) != ValueConvert::Kind::FolderItem)
        return {};
    const FolderItem item = value.value<FolderItem>();
    return item.filePath().isEmpty() ? QString() : item.absoluteFilePath();
}

} // namespace

FolderItemPreference::FolderItemPreference(const QString& key, const QVariant& value)
    : Preference(key, QVariant(ReferenceData(value)))
{
}

QVariant FolderItemPreference::Value() const
{
    const QString reference = pValue.toString();
    if (reference.isEmpty())
        return {};
    return QVariant::fromValue(FolderItem(reference));
}

QString FolderItemPreference::Event_ValueToString(const QVariant& value) const
{
    const QString base64 = QString::fromLatin1(ReferenceData(value).toUtf8().toBase64());
    QStringList lines;
    for (qsizetype at = 0; at < base64.size(); at += kBase64LineLength)
        lines.append(base64.mid(at, kBase64LineLength));
    return lines.join(AppInfo::EndOfLine());
}

QString FolderItemPreference::Event_GetType() const
{
    return QStringLiteral("FolderItem");
}

QVariant FolderItemPreference::Event_StringToValue(const QString& text) const
{
    return QVariant(QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())));
}
