#pragma once

#include "html/pageitemrect.h"

#include <QImage>

// A picture from a file found inside the folder of the HTML. Without a picture it is
// drawn as a red frame with both diagonals.
class PageItemImage final : public PageItemRect
{
public:
    // parentFolder: the folder picture sources are resolved in; empty for none.
    PageItemImage(int width, int height, const QString& parentFolder);

    // Finds and loads the picture; takes its size when it loads, and src as the
    // alternative text when src is not empty.
    void SetImageSource(const QString& src);

    // The file that src names inside baseFolder, or an empty string. Only plain relative
    // paths resolve, one existing component at a time, and the result must lie inside
    // the folder: absolute paths, URLs, "." and ".." parts and links leading out do not.
    static QString ResolveSource(const QString& baseFolder, const QString& src);

    QImage mImage;
    QString mParentFolder;

protected:
    void DrawContent(HTMLGraphics& g, const Rect& rect, HTMLRenderer& r) override;
};
