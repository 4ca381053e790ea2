#include "foundation/filetypes.h"
#include "foundation/windowextensions.h"
#include "platform/fsref.h"
#include "platform/fsspec.h"
#include "platform/macosexception.h"
#include "tests/support/fakeapp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(WindowExtensions, AFolderBecomesTheWindowsFileAndClearsTheMark)
{
    ScopedFakeApp app;
    QTemporaryDir dir;
    QWidget window;
    window.setWindowTitle(u"Quiz[*]"_s);
    WindowExtensions::UpdateDirtyWindowUI(&window, true);
    EXPECT_TRUE(window.isWindowModified());

    WindowExtensions::SetProxyIcon(&window, QString(), VeltraneTypes::VeltraneProject());
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(window.windowFilePath().isEmpty());

    const QString package = dir.path() + u"/Quiz.vtdp"_s;  // not made yet: its parent is enough
    WindowExtensions::SetProxyIcon(&window, package, VeltraneTypes::VeltraneProject());
    EXPECT_EQ(window.windowFilePath(), package);
    EXPECT_FALSE(window.isWindowModified());
}

TEST(WindowExtensions, PlatformsWithoutTheFeatureTouchNothing)
{
    ScopedFakeApp app;
    app->mIsOSX = false;
    QWidget window;
    WindowExtensions::UpdateDirtyWindowUI(&window, true);
    WindowExtensions::SetProxyIcon(&window, u"/"_s, VeltraneTypes::VeltraneProject());
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(window.windowFilePath().isEmpty());
}

TEST(WindowExtensions, AFolderWithoutParentRaisesTheFileSystemError)
{
    ScopedFakeApp app;
    QWidget window;
    try {
        WindowExtensions::SetProxyIcon(&window, u"/no/such/parent/Quiz.vtdp"_s, VeltraneTypes::VeltraneProject());
        FAIL() << "expected MacOSException";
    } catch (const MacOSException& e) {
        EXPECT_EQ(e.FunctionName(), u"FSMakeFSSpec"_s);
        EXPECT_EQ(e.ErrorCode(), kDirNFErr);
    }
}

TEST(FileSystemRecords, RecordsNameTheirItemAndCompareByIdentity)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkdir(dir.path() + u"/a"_s));
    const FSRef first(dir.path() + u"/a"_s);
    const FSRef second(dir.path() + u"/./a"_s);
    EXPECT_TRUE(first.Equals(&second));
    EXPECT_FALSE(first.Equals(nullptr));
    EXPECT_EQ(first.Name(), u"a"_s);
    ASSERT_TRUE(first.Parent().has_value());
    EXPECT_EQ(first.Parent()->Path(), QDir::cleanPath(dir.path()));

    const FSSpec missing(dir.path() + u"/b"_s);
    EXPECT_EQ(missing.Name(), u"b"_s);
    EXPECT_EQ(missing.ParentPath(), QDir::cleanPath(dir.path()));
    EXPECT_THROW(FSRef(dir.path() + u"/b"_s), MacOSException);
}
