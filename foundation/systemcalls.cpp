#include "foundation/systemcalls.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/dialogservice.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "foundation/tempfolders.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace Globals {

namespace {

const QString kPdfMimeType = QStringLiteral("application/pdf");
constexpr int kMaxPdfSide = 8192;

QList<const QPainter*>& PrinterGraphics()
{
    static QList<const QPainter*> gPrinterGraphics;
    return gPrinterGraphics;
}

std::function<void(const QUrl&)>& URLOpenerForTesting()
{
    static std::function<void(const QUrl&)> gOpener;
    return gOpener;
}

// The mail as the user would write it in a mail program: the link's values decoded, since its
// percent-encoding is only there to keep each value in its field.
QString MailAsTyped(const QUrl& url)
{
    const QUrlQuery query(url);
    QString mail = QStringLiteral("To: ") + url.path(QUrl::FullyDecoded);
    if (const QString subject = query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
        !subject.isEmpty())
        mail += QStringLiteral("\nSubject: ") + subject;
    if (const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded); !body.isEmpty())
        mail += QStringLiteral("\n\n") + body;
    return mail;
}

// Notes whether the user pressed a key or a mouse button anywhere in the program while it lives.
class UserInputWatch final : public QObject
{
public:
    explicit UserInputWatch(QObject* parent)
        : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool Seen() const { return mSeen; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // a key that a shortcut takes comes as this alone
        case QEvent::MouseButtonPress:
            mSeen = true;
            // Once seen, the answer stands: no event need pass here any more.
            QCoreApplication::instance()->removeEventFilter(this);
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool mSeen = false;
};

// userBusy: the user pressed a key or clicked since asking.
void TellNotOpened(const QUrl& url, bool userBusy)
{
    DialogService::Message box;
    box.title = AppInfo::ProductName();
    if (url.scheme() == QLatin1String("mailto"))
        box.message = QStringLiteral("The e-mail could not be started.");
    else if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())
        box.message = QStringLiteral("The folder could not be opened.");
    else
        box.message = QStringLiteral("The page could not be opened.");
    box.explanation = url.scheme() == QLatin1String("mailto")
        ? QStringLiteral("No program of this desktop started it. You can write it by hand:\n") + MailAsTyped(url)
        : QStringLiteral("No program of this desktop opened it. You can open it by hand: %1")
              .arg(url.isLocalFile() ? url.toLocalFile() : url.toString());
    box.icon = DialogService::Icon::Caution;
    // The verdict may come many seconds later (xdg-open tries one program after another), when
    // the user types in another window: those keys stay where they go. One that answers the
    // command before the user did anything else takes the keys as the command's boxes did, so
    // that Return closes it rather than typing into a document. It stays over the document the
    // user works in, not lost behind it.
    box.takesKeys = !userBusy;
    Dialogs().ShowNotice(box, CoreApp().GetTopDocumentWindow());
}

} // namespace

bool ConfirmAction(const QString& message, const QString& explanation,
                   const QString& actionCaption, const QString& cancelCaption)
{
    DialogService::Message box;
    box.title = AppInfo::ProductName();
    box.message = message;
    box.explanation = explanation;
    box.actionCaption = actionCaption.isEmpty() ? QStringLiteral("OK") : actionCaption;
    box.cancelCaption = cancelCaption.isEmpty() ? QStringLiteral("Cancel") : cancelCaption;
    box.icon = DialogService::Icon::Caution;
    box.noDefaultButton = true;
    return Dialogs().ShowMessage(box) != DialogService::Button::Cancel;
}

bool WantToReplaceFolderItem(const QString& item)
{
    if (!Assert(!item.isEmpty(), QStringLiteral("FolderItem Nil in WantToReplaceFolderItem")))
        return false;
    const QString cleaned = QDir::cleanPath(QFileInfo(item).absoluteFilePath());
    const QString fileType = FolderItemExtensions::MacType(cleaned) == u"fold" ? QStringLiteral("folder")
                                                                              : QStringLiteral("file");
    QString parentName = QStringLiteral("dieser Ordner");
    if (cleaned != u"/") {
        const QString parent = QFileInfo(cleaned).absolutePath();
        parentName = parent == u"/" ? parent : FolderItemExtensions::ItemName(parent);
    }

    QString message = QStringLiteral("The <FileType> <FileName> already exists.") + AppInfo::EndOfLine()
        + QStringLiteral("Do you want to replace it?");
    message.replace(QStringLiteral("<FileName>"), FolderItemExtensions::ItemName(cleaned));
    message.replace(QStringLiteral("<FileType>"), fileType);
    QString explanation = QStringLiteral("A <FileType> with the same name already exists in \"<ParentFolderName>\".  "
                                         "Replacing it will overwrite its current contents.");
    explanation.replace(QStringLiteral("<ParentFolderName>"), parentName);
    explanation.replace(QStringLiteral("<FileType>"), fileType);
    return ConfirmAction(message, explanation, QStringLiteral("Replace"), QStringLiteral("Cancel"));
}

void RegisterPrinterGraphics(const QPainter* graphics)
{
    if (graphics)
        PrinterGraphics().append(graphics);
}

bool IsPrinterGraphics(const QPainter* graphics)
{
    return graphics && PrinterGraphics().contains(graphics);
}

void UnRegisterPrinterGraphics(const QPainter* graphics)
{
    if (graphics)
        PrinterGraphics().removeOne(graphics);
}

QImage GetPDFImageFromClipboard()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return GetPDFImageFromDragItem(clipboard ? clipboard->mimeData() : nullptr);
}

QImage GetPDFImageFromDragItem(const QMimeData* dragItem)
{
    if (!dragItem || !dragItem->hasFormat(kPdfMimeType))
        return QImage();
    return GetPDFImageFromMacData(dragItem->data(kPdfMimeType));
}

QImage GetPDFImageFromMacData(const QByteArray& data)
{
    if (data.isEmpty())
        return QImage();
    const QString path = GetTemporaryFolderItemHack();
    if (path.isEmpty())
        return QImage();
    QImage picture;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush()) {
            file.close();
            QFile::remove(path);
            return QImage();
        }
    }
    {
        QPdfDocument document;
        if (document.load(path) == QPdfDocument::Error::None && document.pageCount() > 0) {
            QSize size = document.pagePointSize(0).toSize();
            // A damaged or hostile page size must not ask for gigabytes of pixels.
            if (size.width() > kMaxPdfSide || size.height() > kMaxPdfSide)
                size.scale(kMaxPdfSide, kMaxPdfSide, Qt::KeepAspectRatio);
            if (!size.isEmpty())
                picture = document.render(0, size);
        }
    }
    QFile::remove(path);
    return picture;
}

void OpenURL(const QUrl& url)
{
    if (URLOpenerForTesting()) {
        URLOpenerForTesting()(url);
        return;
    }
    // Qt's own opener starts xdg-open and forgets it, so that a desktop without a browser, or a
    // browser that will not start, goes unseen; xdg-open tells by its exit status.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        TellNotOpened(url, false);
        return;
    }
    // xdg-open may wait for the browser it starts; it is left to run when the program quits.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const auto* input = new UserInputWatch(process);
    QObject::connect(process, &QProcess::finished, process, [process, url, input](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            TellNotOpened(url, input->Seen());
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, url, input](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        TellNotOpened(url, input->Seen());
    });
    process->start();
}

void SetURLOpenerForTesting(std::function<void(const QUrl&)> opener)
{
    URLOpenerForTesting() = std::move(opener);
}

void LaunchHack(const QString& item)
{
    if (!item.isEmpty())
        OpenURL(QUrl::fromLocalFile(item));
}

void DrawRectHack(QPainter& graphics, int x, int y, int width, int height)
{
    if (width < 1 || height < 1)
        return;
    graphics.drawRect(x, y, width - 1, height - 1);
}

} // namespace Globals
