#include "platform/revealinfinder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");

bool FileManagerAvailable(QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    QDBusConnectionInterface* busInterface = bus.interface();
    if (busInterface->isServiceRegistered(kService).value())
        return true;
    return busInterface->activatableServiceNames().value().contains(kService);
}

bool ShowItemsOverDBus(const QUrl& url)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!FileManagerAvailable(bus))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       kService, QStringLiteral("ShowItems"));
    call << QStringList{url.toString(QUrl::FullyEncoded)} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

void RevealInFinder(const QVariantList& parameters, const std::function<void(const QUrl& folder)>& openFolder)
{
    if (parameters.isEmpty())
        return;
    const QString path = parameters.first().toString();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (ShowItemsOverDBus(QUrl::fromLocalFile(info.absoluteFilePath())))
        return;
    openFolder(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}
