#include "app/resourcefiles.h"

#include "spelling/phoneticdictsource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QList>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool gUseFolderForTesting = false;
QString gFolderForTesting;

// Every accessor's kept state, so that tests can make them all forget.
class CachedResource
{
public:
    virtual void Forget() = 0;

protected:
    CachedResource();
    ~CachedResource() = default;
};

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

QString ResourcePath(const QString& fileName)
{
    const QString folder = ResourcesFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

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
            const QString path = ResourcePath(mFileName);
            QFile file(path);
            if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
                mPermaText = file.readAll();
        }
        return mPermaText;
    }

    void Forget() override
    {
        mLoaded = false;
        mPermaText.clear();
    }

private:
    const QString mFileName;
    bool mLoaded = false;
    QByteArray mPermaText;
};

QImage WithWhiteTransparent(const QImage& picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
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
        if (mPic.isNull()) {
            const QString path = ResourcePath(mFileName);
            if (!path.isEmpty()) {
                // The files are PNG or JPEG under their historical names (".pict", ".tif").
                QImageReader reader(path);
                reader.setDecideFormatFromContent(true);
                const QImage pic = reader.read();
                if (!pic.isNull())
                    mPic = mDrawn == WhiteTransparent ? WithWhiteTransparent(pic) : pic;
            }
        }
        return mPic;
    }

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
    QString PhoneticDict() override { return QString::fromUtf8(PhoneticDictText()); }
};

} // namespace

QString ResourcesFolderBeside(const QString& executableFolder)
{
    QDir folder(executableFolder);
    if (executableFolder.isEmpty() || !folder.cdUp() || !folder.cd(u"Resources"_s))
        return QString();
    return folder.absolutePath();
}

QString ResourcesFolder()
{
    if (gUseFolderForTesting)
        return QFileInfo(gFolderForTesting).isDir() ? gFolderForTesting : QString();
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

QByteArray template_indexHTML()
{
    static TextResource resource(u"template_index.html"_s);
    return resource.Get();
}

QByteArray template_localizationXML()
{
    static TextResource resource(u"template_localization.xml"_s);
    return resource.Get();
}

// Picture resources.

const QImage& veltrane_bigg()
{
    static PictureResource resource(u"veltrane_bigg.jpg"_s);
    return resource.Get();
}

const QImage& Brindlewick()
{
    static PictureResource resource(u"Brindlewick.pct"_s, PictureResource::WhiteTransparent);
    return resource.Get();
}

const QImage& InformationIcon()
{
    static PictureResource resource(u"InformationIcon.pict"_s);
    return resource.Get();
}

const QImage& QuestionIcon()
{
    static PictureResource resource(u"QuestionIcon.pict"_s);
    return resource.Get();
}

const QImage& dividerWidget_image()
{
    static PictureResource resource(u"dividerWidget_image.pict"_s);
    return resource.Get();
}

const QImage& dividerWidget_mask()
{
    static PictureResource resource(u"dividerWidget_mask.pict"_s);
    return resource.Get();
}

const QImage& advanced16()
{
    static PictureResource resource(u"advanced16.tif"_s, PictureResource::WhiteTransparent);
    return resource.Get();
}

const QImage& Painting()
{
    static PictureResource resource(u"Painting.pict"_s);
    return resource.Get();
}

const QImage& PaintingWashedOut()
{
    static PictureResource resource(u"PaintingWashedOut.pct"_s);
    return resource.Get();
}

const QImage& StillCameraImage()
{
    static PictureResource resource(u"StillCameraImage.pict"_s);
    return resource.Get();
}

const QImage& StillCameraMask()
{
    static PictureResource resource(u"StillCameraMask.pict"_s);
    return resource.Get();
}

const QImage& MusicNoteImage()
{
    static PictureResource resource(u"MusicNoteImage.pict"_s);
    return resource.Get();
}

const QImage& MusicNoteMask()
{
    static PictureResource resource(u"MusicNoteMask.pict"_s);
    return resource.Get();
}

const QImage& MovieCameraImage()
{
    static PictureResource resource(u"MovieCameraImage.pict"_s);
    return resource.Get();
}

const QImage& MovieCameraMask()
{
    static PictureResource resource(u"MovieCameraMask.pict"_s);
    return resource.Get();
}

const QImage& MouseImage()
{
    static PictureResource resource(u"MouseImage.pict"_s);
    return resource.Get();
}

const QImage& MouseMask()
{
    static PictureResource resource(u"MouseMask.pict"_s);
    return resource.Get();
}

const QImage& left_arrow()
{
    static PictureResource resource(u"left_arrow.pct"_s);
    return resource.Get();
}

const QImage& left_arrow_over()
{
    static PictureResource resource(u"left_arrow_over.pct"_s);
    return resource.Get();
}

const QImage& left_arrow_down()
{
    static PictureResource resource(u"left_arrow_down.pct"_s);
    return resource.Get();
}

const QImage& left_arrow_disabled()
{
    static PictureResource resource(u"left_arrow_disabled.pct"_s);
    return resource.Get();
}

const QImage& right_arrow()
{
    static PictureResource resource(u"right_arrow.pct"_s);
    return resource.Get();
}

const QImage& right_arrow_over()
{
    static PictureResource resource(u"right_arrow_over.pct"_s);
    return resource.Get();
}

const QImage& right_arrow_down()
{
    static PictureResource resource(u"right_arrow_down.pct"_s);
    return resource.Get();
}

const QImage& right_arrow_disabled()
{
    static PictureResource resource(u"right_arrow_disabled.pct"_s);
    return resource.Get();
}

const QImage& up_arrow()
{
    static PictureResource resource(u"up_arrow.pct"_s);
    return resource.Get();
}

const QImage& up_arrow_over()
{
    static PictureResource resource(u"up_arrow_over.pct"_s);
    return resource.Get();
}

const QImage& up_arrow_down()
{
    static PictureResource resource(u"up_arrow_down.pct"_s);
    return resource.Get();
}

const QImage& up_arrow_disabled()
{
    static PictureResource resource(u"up_arrow_disabled.pct"_s);
    return resource.Get();
}

const QImage& favs_heart()
{
    static PictureResource resource(u"favs_heart.pct"_s);
    return resource.Get();
}

const QImage& favs_heart_over()
{
    static PictureResource resource(u"favs_heart_over.pct"_s);
    return resource.Get();
}

const QImage& favs_heart_down()
{
    static PictureResource resource(u"favs_heart_down.pct"_s);
    return resource.Get();
}

const QImage& favs_heart_disabled()
{
    static PictureResource resource(u"favs_heart_disabled.pct"_s);
    return resource.Get();
}

const QImage& mac_folder_image()
{
    static PictureResource resource(u"mac_folder_image.pict"_s);
    return resource.Get();
}

const QImage& mac_folder_mask()
{
    static PictureResource resource(u"mac_folder_mask.pict"_s);
    return resource.Get();
}

const QImage& file_image()
{
    static PictureResource resource(u"file_image.pict"_s);
    return resource.Get();
}

const QImage& file_mask()
{
    static PictureResource resource(u"file_mask.pict"_s);
    return resource.Get();
}

const QImage& vtd_image()
{
    static PictureResource resource(u"vtd_image.pict"_s);
    return resource.Get();
}

const QImage& ordered_image()
{
    static PictureResource resource(u"ordered_image.pict"_s);
    return resource.Get();
}

const QImage& ordered_mask()
{
    static PictureResource resource(u"ordered_mask.pict"_s);
    return resource.Get();
}

const QImage& randomAC_image()
{
    static PictureResource resource(u"randomAC_image.pict"_s);
    return resource.Get();
}

const QImage& randomAC_mask()
{
    static PictureResource resource(u"randomAC_mask.pict"_s);
    return resource.Get();
}
