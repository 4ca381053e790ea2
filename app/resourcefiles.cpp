/*
 * Finds the resources folder and hands out its files as bytes or pictures, reading each one when
 * it is first asked for. Every accessor owns a function-local static TextResource or
 * PictureResource, which builds its path through ResourcePath and keeps the result. Their common
 * base enters each of them in Registry(), so that changing the folder for tests can make them all
 * forget. The two kinds treat failure differently: a text remembers it, a picture tries again on
 * the next call.
 */
#include "app/resourcefiles.h"

#include "foundation/filefailure.h"
#include "spelling/phoneticdictsource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// While this is set, gFolderForTesting replaces the folder beside the executable, even when it
// names no existing folder.
bool gUseFolderForTesting = false;
QString gFolderForTesting;

// Every accessor's kept state, so that tests can make them all forget.
class CachedResource
{
public:
    virtual void Forget() = 0;

protected:
    CachedResource();
    // Not virtual and not public, so nothing can delete a resource through the base pointers in
    // the registry, which does not own them.
    ~CachedResource() = default;
};

// A local static, so it is ready when the first resource registers itself. Entries are never
// removed; the resources are static objects that last until the program ends, and a shorter-lived
// one would leave a dangling pointer here.
QList<CachedResource*>& Registry()
{
    static QList<CachedResource*> registry;
    return registry;
}

CachedResource::CachedResource()
{
    Registry().append(this);
}

void ForgetEverything()
{
    for (CachedResource* resource : std::as_const(Registry()))
        resource->Forget();
}

// Where the resources folder is looked for, whether or not it is there.
QString WantedResourcesFolder()
{
    if (gUseFolderForTesting)
        return gFolderForTesting;
    if (!QCoreApplication::instance())
        return QString();
    // Only the text of the path is worked on: "/opt/quiz/bin" gives "/opt/quiz/Resources" even if
    // that folder is missing. This lets a failure name the file that was wanted, where
    // ResourcesFolder() would answer "".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../Resources"_s);
}

QString ResourcePath(const QString& fileName)
{
    const QString folder = ResourcesFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

// One file's bytes with the outcome of the only attempt to read them. After a failure mError holds
// the errno value and mPermaText is empty, until Forget() allows a new attempt.
class TextResource final : public CachedResource
{
public:
    explicit TextResource(QString fileName)
        : mFileName(std::move(fileName))
    {
    }

    const QByteArray& Get()
    {
        if (!mLoaded) {
            // Set before the read: a file that is missing now is not looked for again.
            mLoaded = true;
            mError = Read();
        }
        return mPermaText;
    }

    // As Get, recording why the file could not be read, naming it.
    const QByteArray& Get(FileFailure& failure)
    {
        // The kept error is recorded on every call, not just on the one that read the file, so a
        // later caller with its own failure object learns the reason too.
        Get();
        if (mError != 0)
            failure.RecordReading(mError, QDir(WantedResourcesFolder()).filePath(mFileName));
        return mPermaText;
    }

    void Forget() override
    {
        mLoaded = false;
        mError = 0;
        mPermaText.clear();
    }

private:
    // The file's bytes into the kept text; 0, or the errno of the failure.
    int Read()
    {
        const QString path = ResourcePath(mFileName);
        if (path.isEmpty())
            return ENOENT;
        // Opened here rather than by QFile, which keeps no errno to tell the user.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        QFile file;
        // On success the QFile owns the descriptor and closes it when it goes out of scope. If the
        // open fails, the descriptor is still ours and has to be closed here.
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return EIO;
        }
        mPermaText = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return 0;
        // readAll returns whatever arrived before an error, so a partial text is thrown away
        // rather than kept as if it were the whole file.
        mPermaText.clear();
        return EIO;
    }

    const QString mFileName;
    bool mLoaded = false;
    int mError = 0;
    QByteArray mPermaText;
};

// Works on a copy in ARGB32, where each pixel is one QRgb, as the cast of the scan line requires.
// Writing through scanLine detaches the data, so the picture passed in is left unchanged.
QImage WithWhiteTransparent(const QImage& picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // The mask leaves out alpha, so only exact white matches: (255, 255, 255) becomes
            // transparent, while (254, 255, 255) stays as it is.
            if ((line[x] & RGB_MASK) == RGB_MASK)
                line[x] = qRgba(255, 255, 255, 0);
        }
    }
    return result;
}

class PictureResource final : public CachedResource
{
public:
    enum Drawn { Plain, WhiteTransparent };

    explicit PictureResource(QString fileName, Drawn drawn = Plain)
        : mFileName(std::move(fileName))
        , mDrawn(drawn)
    {
    }

    // Always the same object: callers may keep the reference.
    const QImage& Get()
    {
        // A null picture doubles as "not read yet", so a missing or undecodable file is tried
        // again at each call, and no separate flag is needed.
        if (mPic.isNull()) {
            const QString path = ResourcePath(mFileName);
            if (!path.isEmpty()) {
                // The files are PNG or JPEG under their historical names (".pict", ".tif").
                QImageReader reader(path);
                // Makes the reader go by the file's bytes and ignore its extension, which does not
                // tell the real format here.
                reader.setDecideFormatFromContent(true);
                const QImage pic = reader.read();
                if (!pic.isNull())
                    mPic = mDrawn == WhiteTransparent ? WithWhiteTransparent(pic) : pic;
            }
        }
        return mPic;
    }

    // Assigns into the same object, so references already handed out stay valid and see a null
    // image until the next Get().
    void Forget() override { mPic = QImage(); }

private:
    const QString mFileName;
    const Drawn mDrawn;
    QImage mPic;
};

QByteArray PhoneticDictText()
{
    static TextResource resource(u"PhoneticDict.txt"_s);
    return resource.Get();
}

class ResourcesPhoneticDict final : public PhoneticDictSource
{
public:
    // Decodes the text anew on each call; only the undecoded bytes are kept.
    QString PhoneticDict() override { return QString::fromUtf8(PhoneticDictText()); }
};

} // namespace

QString ResourcesFolderBeside(const QString& executableFolder)
{
    QDir folder(executableFolder);
    // An empty name is refused first, because QDir would take it for the current directory. cdUp
    // and cd fail when the folder they lead to does not exist, so a path is returned only for a
    // real "Resources" folder.
    if (executableFolder.isEmpty() || !folder.cdUp() || !folder.cd(u"Resources"_s))
        return QString();
    return folder.absolutePath();
}

QString ResourcesFolder()
{
    if (gUseFolderForTesting)
        return QFileInfo(gFolderForTesting).isDir() ? gFolderForTesting : QString();
    // applicationDirPath() needs an application object, so before one exists the resources count
    // as not found.
    if (!QCoreApplication::instance())
        return QString();
    return ResourcesFolderBeside(QCoreApplication::applicationDirPath());
}

void SetResourcesFolderForTesting(const QString& folder)
{
    gUseFolderForTesting = true;
    gFolderForTesting = folder;
    ForgetEverything();
}

void ResetResourcesFolderForTesting()
{
    gUseFolderForTesting = false;
    gFolderForTesting.clear();
    ForgetEverything();
}

void RegisterPhoneticDictSource()
{
    // Static because only its address is passed on; it has to outlive this call.
    static ResourcesPhoneticDict source;
    SetPhoneticDictSource(&source);
}

// Text resources.

QByteArray vt_liveSWF()
{
    static TextResource resource(u"vt_live.swf"_s);
    return resource.Get();
}

QByteArray vt_flv_skinSWF()
{
    static TextResource resource(u"vt_flv_skin.swf"_s);
    return resource.Get();
}

namespace {

// Shared by both overloads of template_indexHTML, so the file is read once for the two, and a
// failure first met by the plain overload can still be reported by the other.
TextResource& IndexTemplate()
{
    static TextResource resource(u"template_index.html"_s);
    return resource;
}

TextResource& LocalizationTemplate()
{
    static TextResource resource(u"template_localization.xml"_s);
    return resource;
}

} // namespace

QByteArray template_indexHTML()
{
    return IndexTemplate().Get();
}

QByteArray template_indexHTML(FileFailure& failure)
{
    return IndexTemplate().Get(failure);
}

QByteArray template_localizationXML()
{
    return LocalizationTemplate().Get();
}

QByteArray template_localizationXML(FileFailure& failure)
{
    return LocalizationTemplate().Get(failure);
}

// Picture resources: each accessor keeps one picture of its file.
#define VELTRANE_PICTURE(name, file, ...) \
    const QImage& name() \
    { \
        static PictureResource resource(QString::fromLatin1(file) __VA_OPT__(, ) __VA_ARGS__); \
        return resource.Get(); \
    }

// Each line defines one accessor with its own static PictureResource. The optional third argument
// is the drawing mode, and __VA_OPT__ adds the comma before it only when it is given; without it
// the picture is kept as Plain, exactly as decoded.
VELTRANE_PICTURE(veltrane_bigg, "veltrane_bigg.jpg")
VELTRANE_PICTURE(Brindlewick, "Brindlewick.pct", PictureResource::WhiteTransparent)
VELTRANE_PICTURE(InformationIcon, "InformationIcon.pict")
VELTRANE_PICTURE(QuestionIcon, "QuestionIcon.pict")
VELTRANE_PICTURE(dividerWidget_image, "dividerWidget_image.pict")
VELTRANE_PICTURE(dividerWidget_mask, "dividerWidget_mask.pict")
VELTRANE_PICTURE(advanced16, "advanced16.tif", PictureResource::WhiteTransparent)
VELTRANE_PICTURE(Painting, "Painting.pict")
VELTRANE_PICTURE(PaintingWashedOut, "PaintingWashedOut.pct")
VELTRANE_PICTURE(StillCameraImage, "StillCameraImage.pict")
VELTRANE_PICTURE(StillCameraMask, "StillCameraMask.pict")
VELTRANE_PICTURE(MusicNoteImage, "MusicNoteImage.pict")
VELTRANE_PICTURE(MusicNoteMask, "MusicNoteMask.pict")
VELTRANE_PICTURE(MovieCameraImage, "MovieCameraImage.pict")
VELTRANE_PICTURE(MovieCameraMask, "MovieCameraMask.pict")
VELTRANE_PICTURE(MouseImage, "MouseImage.pict")
VELTRANE_PICTURE(MouseMask, "MouseMask.pict")
VELTRANE_PICTURE(left_arrow, "left_arrow.pct")
VELTRANE_PICTURE(left_arrow_over, "left_arrow_over.pct")
VELTRANE_PICTURE(left_arrow_down, "left_arrow_down.pct")
VELTRANE_PICTURE(left_arrow_disabled, "left_arrow_disabled.pct")
VELTRANE_PICTURE(right_arrow, "right_arrow.pct")
VELTRANE_PICTURE(right_arrow_over, "right_arrow_over.pct")
VELTRANE_PICTURE(right_arrow_down, "right_arrow_down.pct")
VELTRANE_PICTURE(right_arrow_disabled, "right_arrow_disabled.pct")
VELTRANE_PICTURE(up_arrow, "up_arrow.pct")
VELTRANE_PICTURE(up_arrow_over, "up_arrow_over.pct")
VELTRANE_PICTURE(up_arrow_down, "up_arrow_down.pct")
VELTRANE_PICTURE(up_arrow_disabled, "up_arrow_disabled.pct")
VELTRANE_PICTURE(favs_heart, "favs_heart.pct")
VELTRANE_PICTURE(favs_heart_over, "favs_heart_over.pct")
VELTRANE_PICTURE(favs_heart_down, "favs_heart_down.pct")
VELTRANE_PICTURE(favs_heart_disabled, "favs_heart_disabled.pct")
VELTRANE_PICTURE(mac_folder_image, "mac_folder_image.pict")
VELTRANE_PICTURE(mac_folder_mask, "mac_folder_mask.pict")
VELTRANE_PICTURE(file_image, "file_image.pict")
VELTRANE_PICTURE(file_mask, "file_mask.pict")
VELTRANE_PICTURE(vtd_image, "vtd_image.pict")
VELTRANE_PICTURE(ordered_image, "ordered_image.pict")
VELTRANE_PICTURE(ordered_mask, "ordered_mask.pict")
VELTRANE_PICTURE(randomAC_image, "randomAC_image.pict")
VELTRANE_PICTURE(randomAC_mask, "randomAC_mask.pict")
