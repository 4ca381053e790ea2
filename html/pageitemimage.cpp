#include "html/pageitemimage.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"
#include "html/rect.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

using namespace Qt::StringLiterals;

PageItemImage::PageItemImage(int width, int height, const QString& parentFolder)
    : PageItemRect(width, height), mParentFolder(parentFolder)
{
    mAltText = u"(image)"_s;
}

QString PageItemImage::ResolveSource(const QString& baseFolder, const QString& src)
{
    if (baseFolder.isEmpty() || src.isEmpty() || src.startsWith(u'/') || src.contains(u':')
        || src.contains(QChar(0)))
        return {};
    const QFileInfo baseInfo(baseFolder);
    if (!baseInfo.isDir())
        return {};
    const QString root = baseInfo.canonicalFilePath();
    QString current = root;
    const QStringList parts = src.split(u'/');
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString& part = parts[k];
        if (part.isEmpty() || part == u"."_s || part == u".."_s)
            return {};
        const QFileInfo child(QDir(current), part);
        if (!child.exists())
            return {};
        const bool last = k == parts.size() - 1;
        if (!last && !child.isDir())
            return {};
        current = child.canonicalFilePath();
        if (!current.startsWith(root + u'/'))
            return {};
    }
    return QFileInfo(current).isFile() ? current : QString();
}

void PageItemImage::SetImageSource(const QString& src)
{
    const QString file = ResolveSource(mParentFolder, src);
    if (!file.isEmpty()) {
        QImageReader reader(file);
        QImage picture = reader.read();
        if (!picture.isNull()) {
            mImage = picture;
            mWidth = picture.width();
            mHeight = picture.height();
        }
    }
    if (!src.isEmpty())
        mAltText = src;
}

void PageItemImage::DrawContent(HTMLGraphics& g, const Rect& rect, HTMLRenderer& r)
{
    if (mImage.isNull()) {
        g.SetForeColor(QColor(200, 0, 0));
        g.DrawRect(rect.left, rect.top, rect.width - 1, rect.height - 1);
        g.DrawLine(rect.left, rect.top, rect.Right() - 1, rect.Bottom() - 1);
        g.DrawLine(rect.left, rect.Bottom() - 1, rect.Right() - 1, rect.top);
        return;
    }
    int width = rect.width;
    const int rightLimit = r.mPageLeft + r.mPageWidth;
    if (rect.Right() > rightLimit)
        width -= rect.Right() - rightLimit;
    int height = rect.height;
    // Only pages have a bottom: the bottom of the page the picture stands on.
    if (r.FormatsForPrinter()) {
        int pageTop = r.mPageTop;
        if (!g.IsPrinter())
            pageTop += r.mCurrentPage * r.mPrintableHeight;
        const int bottomLimit = pageTop + r.mPrintableHeight;
        if (rect.Bottom() > bottomLimit)
            height -= rect.Bottom() - bottomLimit;
    }
    if (width > 0 && height > 0)
        g.DrawPicture(mImage, rect.left, rect.top, width, height);
}
