// Pictures: where their files may come from, and how they are drawn.
#include "fakegraphics.h"
#include "layouthelpers.h"

#include "html/pageitemimage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mTemp.isValid());
        mBase = mTemp.filePath(u"base"_s);
        ASSERT_TRUE(QDir().mkpath(mBase + u"/multimedia"_s));
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(mBase + u"/multimedia/pic.png"_s));
        ASSERT_TRUE(picture.save(mTemp.filePath(u"outside.png"_s)));
        ASSERT_TRUE(QFile::link(mTemp.filePath(u"outside.png"_s), mBase + u"/multimedia/link.png"_s));
    }

    QTemporaryDir mTemp;
    QString mBase;
};

} // namespace

TEST_F(PictureTest, SourcesResolveOnlyInsideTheBaseFolder)
{
    EXPECT_EQ(PageItemImage::ResolveSource(mBase, u"multimedia/pic.png"_s),
              QDir(mBase).canonicalPath() + u"/multimedia/pic.png"_s);
    struct Case { const char* name; QString src; };
    const Case refused[] = {
        {"absolute path", mTemp.filePath(u"outside.png"_s)},
        {"file URL", u"file://"_s + mTemp.filePath(u"outside.png"_s)},
        {"parent part", u"../outside.png"_s},
        {"parent part inside", u"multimedia/../multimedia/pic.png"_s},
        {"dot part", u"./multimedia/pic.png"_s},
        {"empty part", u"multimedia//pic.png"_s},
        {"link leading out", u"multimedia/link.png"_s},
        {"folder", u"multimedia"_s},
        {"missing", u"multimedia/none.png"_s},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PageItemImage::ResolveSource(mBase, c.src).isEmpty());
    }
    EXPECT_TRUE(PageItemImage::ResolveSource(QString(), u"multimedia/pic.png"_s).isEmpty());
}

TEST_F(PictureTest, PictureGivesItsSizeUnlessAttributesReplaceIt)
{
    TestHolder holder;
    ParseInto(holder, u"<img src=\"multimedia/pic.png\"><img src=\"multimedia/pic.png\" width=50>"
                      u"<img src=\"../outside.png\">"_s, mBase);
    auto* own = holder.At<PageItemImage>(0);
    auto* squeezed = holder.At<PageItemImage>(1);
    auto* refused = holder.At<PageItemImage>(2);
    ASSERT_TRUE(own && squeezed && refused);
    EXPECT_EQ(own->mWidth, 200);
    EXPECT_EQ(own->mHeight, 100);
    EXPECT_EQ(squeezed->mWidth, 50);
    EXPECT_EQ(squeezed->mHeight, 100);
    EXPECT_TRUE(refused->mImage.isNull());
    EXPECT_EQ(refused->mWidth, 32);

    ScopedFakeMeasuring measuring;
    FakeGraphics g;
    RecordingRenderer r(1000, 1000, 0, 0, false);
    LayOut(r, g, holder.mItems);
    ASSERT_EQ(g.mPictures.size(), 2u);
    EXPECT_EQ(g.mPictures[1].width, 50);
    EXPECT_EQ(g.mPictures[1].height, 100);
    // The missing picture is the red frame with its diagonals.
    ASSERT_FALSE(g.mFrames.empty());
    EXPECT_EQ(g.mFrames.back().color, QColor(200, 0, 0));
}

TEST_F(PictureTest, PictureReachingPastTheEdgesIsSqueezedInside)
{
    TestHolder holder;
    ParseInto(holder, u"<img src=\"multimedia/pic.png\" width=130 height=80>"_s, mBase);
    ScopedFakeMeasuring measuring;
    FakeGraphics g(500, 50, true);
    RecordingRenderer r(104, 50, 0, 0, true);
    LayOut(r, g, holder.mItems);
    ASSERT_EQ(g.mPictures.size(), 1u);
    EXPECT_EQ(g.mPictures[0].x, 4);
    EXPECT_EQ(g.mPictures[0].width, 100);  // 30 units past the right edge
    EXPECT_EQ(g.mPictures[0].height, 50);  // down to the bottom of its page
}
