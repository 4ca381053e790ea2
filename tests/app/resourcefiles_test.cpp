/*
 * Checks the accessors that hand out the application's pictures and text files: their sizes,
 * masks, exact bytes, caching and the folder they are read from. A test first points the process
 * at the build's own resources folder or at a temporary one, then calls accessors, and TearDown
 * undoes that setting. Text is settled by its first call, even when the file is missing, while a
 * picture is looked for again until it loads, so the order of writing files and calling accessors
 * matters. The spelling dictionary takes the same folder through a source that has to be
 * registered first and is cleared afterwards.
 */
#include "app/maskedimage.h"
#include "app/resourcefiles.h"
#include "spelling/phoneticdictsource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using PictureAccessor = const QImage& (*)();
using TextAccessor = QByteArray (*)();

// QStringLiteral works at compile time, so the build has to define this macro as a quoted string.
const QString kBuildResources = QStringLiteral(VELTRANE_RESOURCES_PATH);

// Each test gets a fixture object of its own from gtest, so mFolder is a new folder every time and
// is deleted with the object, after TearDown has run.
class ResourceFilesTest : public ::testing::Test
{
protected:
    // Runs even when a test has failed. Tests in one process also count on nothing loaded earlier
    // being kept: one expects template_index.html to be missing, another expects it to read
    // "first".
    void TearDown() override { ResetResourcesFolderForTesting(); }

    // A fixture resources folder, empty until a test writes into it.
    void UseFixtureFolder()
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(mFolder.isValid());
        SetResourcesFolderForTesting(mFolder.path());
    }

    // Replaces a file of the same name, since WriteOnly truncates it. The bytes are on disk when
    // this returns, because the QFile closes as it goes out of scope.
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(mFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Gives the bytes of an image file in the named format without touching the disk, so a test
    // can store them under a name whose extension says something else.
    static QByteArray Encoded(const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    QTemporaryDir mFolder;
};

// A picture whose first pixel is white and second red.
QImage WhiteThenRed()
{
    // RGB32 has no alpha channel, so transparency found after loading was put there by the
    // accessor.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    return image;
}

} // namespace

TEST_F(ResourceFilesTest, EveryPictureOfTheBuildLoadsAtTheSizeItsCallersDrawIt)
{
    SetResourcesFolderForTesting(kBuildResources);
    // The name serves only to label a failure through SCOPED_TRACE.
    struct Case { const char* name; PictureAccessor accessor; QSize size; };
    // Most pictures fall into a few groups of one size; the badges are 12 by 12 and the arrow
    // buttons 21 by 21 in each of their states.
    const QSize icon(16, 16), badge(12, 12), button(21, 21), toggle(18, 18), grip(8, 8);
    const Case cases[] = {
        {"veltrane_bigg", veltrane_bigg, {291, 269}},
        {"Brindlewick", Brindlewick, {255, 97}},
        {"InformationIcon", InformationIcon, icon},
        {"QuestionIcon", QuestionIcon, icon},
        {"dividerWidget_image", dividerWidget_image, grip},
        {"dividerWidget_mask", dividerWidget_mask, grip},
        {"advanced16", advanced16, icon},
        {"Painting", Painting, icon},
        {"PaintingWashedOut", PaintingWashedOut, icon},
        {"StillCameraImage", StillCameraImage, badge},
        {"StillCameraMask", StillCameraMask, badge},
        {"MusicNoteImage", MusicNoteImage, badge},
        {"MusicNoteMask", MusicNoteMask, badge},
        {"MovieCameraImage", MovieCameraImage, badge},
        {"MovieCameraMask", MovieCameraMask, badge},
        {"MouseImage", MouseImage, badge},
        {"MouseMask", MouseMask, badge},
        {"left_arrow", left_arrow, button},
        {"left_arrow_over", left_arrow_over, button},
        {"left_arrow_down", left_arrow_down, button},
        {"left_arrow_disabled", left_arrow_disabled, button},
        {"right_arrow", right_arrow, button},
        {"right_arrow_over", right_arrow_over, button},
        {"right_arrow_down", right_arrow_down, button},
        {"right_arrow_disabled", right_arrow_disabled, button},
        {"up_arrow", up_arrow, button},
        {"up_arrow_over", up_arrow_over, button},
        {"up_arrow_down", up_arrow_down, button},
        {"up_arrow_disabled", up_arrow_disabled, button},
        {"favs_heart", favs_heart, button},
        {"favs_heart_over", favs_heart_over, button},
        {"favs_heart_down", favs_heart_down, button},
        {"favs_heart_disabled", favs_heart_disabled, button},
        {"mac_folder_image", mac_folder_image, icon},
        {"mac_folder_mask", mac_folder_mask, icon},
        {"file_image", file_image, icon},
        {"file_mask", file_mask, icon},
        {"vtd_image", vtd_image, icon},
        {"ordered_image", ordered_image, toggle},
        {"ordered_mask", ordered_mask, toggle},
        {"randomAC_image", randomAC_image, toggle},
        {"randomAC_mask", randomAC_mask, toggle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage& picture = c.accessor();
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
    }
}

TEST_F(ResourceFilesTest, EveryMaskOfTheBuildShowsPartOfItsPictureAndHidesTheRest)
{
    SetResourcesFolderForTesting(kBuildResources);
    struct Case { const char* name; PictureAccessor picture; PictureAccessor mask; };
    // vtd_image is paired with file_mask, so the two pictures have to fit the same outline.
    const Case cases[] = {
        {"dividerWidget", dividerWidget_image, dividerWidget_mask},
        {"StillCamera", StillCameraImage, StillCameraMask},
        {"MusicNote", MusicNoteImage, MusicNoteMask},
        {"MovieCamera", MovieCameraImage, MovieCameraMask},
        {"Mouse", MouseImage, MouseMask},
        {"mac_folder", mac_folder_image, mac_folder_mask},
        {"file", file_image, file_mask},
        {"vtd", vtd_image, file_mask},
        {"ordered", ordered_image, ordered_mask},
        {"randomAC", randomAC_image, randomAC_mask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage composed = MaskedImage(c.picture(), c.mask());
        ASSERT_FALSE(composed.isNull());
        int shown = 0;
        int hidden = 0;
        for (int y = 0; y < composed.height(); ++y) {
            for (int x = 0; x < composed.width(); ++x) {
                // Only fully opaque and fully transparent pixels count; a half-transparent one
                // adds to neither sum. Each comparison adds 1 or 0.
                const int alpha = qAlpha(composed.pixel(x, y));
                shown += alpha == 255;
                hidden += alpha == 0;
            }
        }
        // A mask that covers everything leaves hidden at 0, and one that covers nothing leaves
        // shown at 0, so both have to be above zero.
        EXPECT_GT(shown, 0);
        EXPECT_GT(hidden, 0);
    }
}

TEST_F(ResourceFilesTest, TheBuildShipsThePageTemplatesButNoPlayerFiles)
{
    SetResourcesFolderForTesting(kBuildResources);
    EXPECT_FALSE(template_indexHTML().isEmpty());
    EXPECT_FALSE(template_localizationXML().isEmpty());
    // An accessor whose file is absent gives empty bytes, which is how the missing player files
    // show.
    EXPECT_TRUE(vt_liveSWF().isEmpty());
    EXPECT_TRUE(vt_flv_skinSWF().isEmpty());
}

TEST_F(ResourceFilesTest, PageTemplateCarriesEachPlaceholderOnceAndThePlayerWithItsFallback)
{
    SetResourcesFolderForTesting(kBuildResources);
    const QByteArray page = template_indexHTML();
    // The count respects case, so "vt_live.swf" is not mixed up with the upper-case placeholders.
    // Its single occurrence is the one looked for in the object tag below.
    for (const char* placeholder : {"VT_LIVE_QUIZ_TITLE", "VT_LIVE_CREATE_YOUR_OWN_QUIZ_LINK",
                                    "VT_LIVE_PRODUCT_COMPANY_LINK", "vt_live.swf",
                                    "VT_LIVE_NO_FLASH_PUZZLE"}) {
        SCOPED_TRACE(placeholder);
        EXPECT_EQ(page.count(placeholder), 1);
    }
    // The quiz for browsers without the player is the fallback content of the player's object.
    const qsizetype objectStart = page.indexOf("<object");
    const qsizetype objectEnd = page.indexOf("</object>");
    // indexOf gives -1 when nothing is found, and the slicing below needs real positions.
    ASSERT_GE(objectStart, 0);
    ASSERT_GT(objectEnd, objectStart);
    // Runs from "<object" up to, but not including, the first ">", so objectStart + openTag.size()
    // is the position of that ">".
    const QByteArray openTag = page.mid(objectStart, page.indexOf('>', objectStart) - objectStart);
    EXPECT_TRUE(openTag.contains("data=\"vt_live.swf\"")) << openTag.constData();
    const qsizetype fallback = page.indexOf("VT_LIVE_NO_FLASH_PUZZLE");
    // Past the end of the opening tag and before the closing one means inside the element, where a
    // browser looks when it cannot run the object.
    EXPECT_GT(fallback, objectStart + openTag.size());
    EXPECT_LT(fallback, objectEnd);
    EXPECT_TRUE(page.contains("<title>VT_LIVE_QUIZ_TITLE</title>"));
}

TEST_F(ResourceFilesTest, LocalizationTemplateIsWellFormedXml)
{
    SetResourcesFolderForTesting(kBuildResources);
    QXmlStreamReader reader(template_localizationXML());
    int texts = 0;
    // atEnd() also turns true after a parse error, so the loop ends on malformed text too, and
    // hasError() tells the two endings apart.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            ++texts;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Well-formed XML without a single text element would still be useless, so at least one is
    // required.
    EXPECT_GT(texts, 0);
}

TEST_F(ResourceFilesTest, TextResourcesReturnTheirBytesUnchanged)
{
    UseFixtureFolder();
    struct Case { const char* fileName; TextAccessor accessor; };
    const Case cases[] = {
        {"vt_live.swf", vt_liveSWF},
        {"vt_flv_skin.swf", vt_flv_skinSWF},
        {"template_index.html", template_indexHTML},
        {"template_localization.xml", template_localizationXML},
    };
    // NUL bytes, every kind of line end and bytes that are no UTF-8.
    const QByteArray bytes("FWS\0\x01\xff\xfe line\r\nCR\rLF\n\xe9t\xe9"_ba);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The file's own name is added to the bytes, so an accessor that reads one of the other
        // files fails.
        WriteFile(QString::fromLatin1(c.fileName), bytes + c.fileName);
        EXPECT_EQ(c.accessor(), bytes + c.fileName);
    }
}

TEST_F(ResourceFilesTest, TextResourceMissingAtItsFirstCallStaysEmptyAfterTheFileAppears)
{
    UseFixtureFolder();
    struct Case { const char* fileName; TextAccessor accessor; };
    const Case cases[] = {
        {"vt_live.swf", vt_liveSWF},
        {"vt_flv_skin.swf", vt_flv_skinSWF},
        {"template_index.html", template_indexHTML},
        {"template_localization.xml", template_localizationXML},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // This first call settles the answer: the empty result is kept although the file is
        // written right after it.
        EXPECT_EQ(c.accessor(), QByteArray());
        WriteFile(QString::fromLatin1(c.fileName), "now present");
        EXPECT_EQ(c.accessor(), QByteArray());
    }
}

TEST_F(ResourceFilesTest, TextResourceIsReadOnceAndKeptWhenTheFileChangesOrGoes)
{
    UseFixtureFolder();
    WriteFile(u"template_index.html"_s, "first");
    EXPECT_EQ(template_indexHTML(), "first");
    // Neither new contents nor the removal below reaches the accessor, which answers from what it
    // read first.
    WriteFile(u"template_index.html"_s, "second");
    EXPECT_EQ(template_indexHTML(), "first");
    ASSERT_TRUE(QFile::remove(mFolder.filePath(u"template_index.html"_s)));
    EXPECT_EQ(template_indexHTML(), "first");
}

TEST_F(ResourceFilesTest, EmptyTextFileGivesTheEmptyText)
{
    UseFixtureFolder();
    WriteFile(u"template_localization.xml"_s, QByteArray());
    // Empty and null byte arrays compare equal in Qt, so a caller cannot tell an empty file from a
    // missing one by this comparison.
    EXPECT_EQ(template_localizationXML(), QByteArray());
}

TEST_F(ResourceFilesTest, NoResourcesFolderGivesEmptyTextAndNoPicture)
{
    // The path lies inside the temporary folder but is never created.
    SetResourcesFolderForTesting(mFolder.filePath(u"absent"_s));
    // A folder that does not exist is reported as an empty string, not as the path that was set.
    EXPECT_EQ(ResourcesFolder(), QString());
    EXPECT_EQ(template_indexHTML(), QByteArray());
    EXPECT_TRUE(Painting().isNull());
}

TEST_F(ResourceFilesTest, PictureMissingAtFirstIsReadOnceItAppearsAndThenKept)
{
    UseFixtureFolder();
    // Kept as a reference so that its address can be compared once the picture has loaded.
    const QImage& before = Painting();
    EXPECT_TRUE(before.isNull());
    EXPECT_TRUE(Painting().isNull());

    // Not a picture: still none, and looked for again.
    WriteFile(u"Painting.pict"_s, "not a picture");
    EXPECT_TRUE(Painting().isNull());

    WriteFile(u"Painting.pict"_s, Encoded(WhiteThenRed(), "PNG"));
    const QImage& after = Painting();
    // The picture is filled into the object handed out while the file was missing, so a reference
    // taken early shows the picture later.
    EXPECT_EQ(&after, &before);
    EXPECT_EQ(after.size(), QSize(2, 1));

    ASSERT_TRUE(QFile::remove(mFolder.filePath(u"Painting.pict"_s)));
    // Once loaded, the picture no longer needs its file.
    EXPECT_EQ(Painting().size(), QSize(2, 1));
}

TEST_F(ResourceFilesTest, EveryCallerOfAPictureGetsTheSameObject)
{
    SetResourcesFolderForTesting(kBuildResources);
    const QImage& first = Brindlewick();
    const QImage& second = Brindlewick();
    EXPECT_EQ(&first, &second);
    // constBits() is used because bits() would detach, giving an image its own copy of shared
    // pixels.
    EXPECT_EQ(first.constBits(), second.constBits());
    EXPECT_EQ(&QuestionIcon(), &QuestionIcon());
}

TEST_F(ResourceFilesTest, PicturesAreReadByContentWhateverTheExtensionSays)
{
    UseFixtureFolder();
    // A JPEG under a ".pict" name and a PNG under a ".jpg" name.
    WriteFile(u"QuestionIcon.pict"_s, Encoded(WhiteThenRed(), "JPEG"));
    WriteFile(u"veltrane_bigg.jpg"_s, Encoded(WhiteThenRed(), "PNG"));
    // JPEG is lossy, so only the size is compared here; the exact red is checked on the picture
    // stored as PNG.
    EXPECT_EQ(QuestionIcon().size(), QSize(2, 1));
    EXPECT_EQ(veltrane_bigg().size(), QSize(2, 1));
    EXPECT_EQ(veltrane_bigg().pixel(1, 0), qRgb(255, 0, 0));
}

TEST_F(ResourceFilesTest, OnlyTheMakersLogoAndTheSettingsIconDrawWhiteAsTransparent)
{
    UseFixtureFolder();
    struct Case { const char* fileName; PictureAccessor accessor; bool whiteTransparent; };
    // The flag says whether the white pixel has to come out with alpha 0 or stay at 255.
    const Case cases[] = {
        {"Brindlewick.pct", Brindlewick, true},
        {"advanced16.tif", advanced16, true},
        {"veltrane_bigg.jpg", veltrane_bigg, false},
        {"Painting.pict", Painting, false},
        {"file_image.pict", file_image, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // PNG keeps the white pixel at exactly 255, 255, 255, which a lossy format might shift.
        WriteFile(QString::fromLatin1(c.fileName), Encoded(WhiteThenRed(), "PNG"));
        const QImage& picture = c.accessor();
        ASSERT_EQ(picture.size(), QSize(2, 1));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), c.whiteTransparent ? 0 : 255);
        // qRgb gives alpha 255, so this also checks that red stays opaque in the pictures that
        // drop white.
        EXPECT_EQ(picture.pixel(1, 0), qRgb(255, 0, 0));
    }
}

TEST_F(ResourceFilesTest, ResourcesFolderIsBesideTheExecutablesFolder)
{
    // The function under test takes its path as an argument, so the folder is only scratch space
    // and is not set as the resources folder.
    ASSERT_TRUE(mFolder.isValid());
    QDir root(mFolder.path());
    ASSERT_TRUE(root.mkpath(u"installed/bin"_s));
    ASSERT_TRUE(root.mkpath(u"installed/Resources"_s));
    ASSERT_TRUE(root.mkpath(u"bare/bin"_s));
    ASSERT_TRUE(root.mkpath(u"lowercase/bin"_s));
    ASSERT_TRUE(root.mkpath(u"lowercase/resources"_s));

    // From installed/bin the search goes up one level and down into Resources.
    EXPECT_EQ(ResourcesFolderBeside(root.filePath(u"installed/bin"_s)),
              root.filePath(u"installed/Resources"_s));
    // Without a sibling of exactly that name, upper-case R included, or with an empty argument,
    // the result is empty and no path is made up.
    EXPECT_EQ(ResourcesFolderBeside(root.filePath(u"bare/bin"_s)), QString());
    EXPECT_EQ(ResourcesFolderBeside(root.filePath(u"lowercase/bin"_s)), QString());
    EXPECT_EQ(ResourcesFolderBeside(QString()), QString());
}

TEST_F(ResourceFilesTest, SpellingEngineReadsTheDictionaryFromTheResourcesFolderAsStored)
{
    UseFixtureFolder();
    // The file is UTF-8 with CR line ends and the key KT twice. The text must come back with its
    // CRs and both KT lines, and the bytes c3 a9 decoded to one letter.
    WriteFile(u"PhoneticDict.txt"_s, "KT\tcat\rKT\tcot\r\xc3\xa9t\xc3\xa9\r");
    RegisterPhoneticDictSource();
    EXPECT_EQ(PhoneticDict(), u"KT\tcat\rKT\tcot\r\u00e9t\u00e9\r"_s);
    // Read once: a later change of the file is not seen.
    WriteFile(u"PhoneticDict.txt"_s, "changed");
    EXPECT_EQ(PhoneticDict(), u"KT\tcat\rKT\tcot\r\u00e9t\u00e9\r"_s);
    // The source is shared by the whole process, so it is cleared before another test registers it
    // for a different folder.
    SetPhoneticDictSource(nullptr);
}

TEST_F(ResourceFilesTest, TheBuildPutsTheGeneratedDictionaryInTheResourcesFolder)
{
    SetResourcesFolderForTesting(kBuildResources);
    RegisterPhoneticDictSource();
    // The bound is far below an exact count, so the dictionary may change, yet an empty or
    // cut-down file fails.
    EXPECT_GT(PhoneticDict().size(), 100000);
    SetPhoneticDictSource(nullptr);
}
