#pragma once

#include <QString>
#include <QUrl>

// A mail link to the address with the subject and (when not empty) the body, every value
// percent-encoded so that "&", "#", "%" and line ends stay inside their field.
QUrl MailtoUrl(const QString& address, const QString& subject, const QString& body = QString());
