/*
 * Builds a mailto link from values encoded before they are joined: a subject "a&b" becomes
 * "subject=a%26b", still one field.
 */
#include "app/mailto.h"

QUrl MailtoUrl(const QString& address, const QString& subject, const QString& body)
{
    QByteArray query = "subject=" + QUrl::toPercentEncoding(subject);
    if (!body.isEmpty())
        query += "&body=" + QUrl::toPercentEncoding(body);
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}
