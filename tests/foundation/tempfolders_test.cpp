#include "foundation/folderitemextensions.h"
#include "foundation/tempfolders.h"
#include "tests/support/scripteddialogservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int Mode(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Globals::SetTemporaryLocationsForTesting(mParent.path(), mFallbackParent.path() + u"/fallback"_s);
        Globals::ResetFallbackMessageForTesting();
    }
    void TearDown() override { Globals::SetTemporaryLocationsForTesting(QString(), QString()); }

    QString PrimaryRoot() const { return mParent.path() + u"/veltrane-"_s + QString::number(::getuid()); }

    QTemporaryDir mParent;
    QTemporaryDir mFallbackParent;
    ScriptedDialogService mDialogs;
};

} // namespace

TEST(PermissionsAsInteger, GivesTheUnixMode)
{
    EXPECT_EQ(Globals::PermissionsAsInteger(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther),
              0754);
    EXPECT_EQ(Globals::PermissionsAsInteger({}), 0);
}

TEST_F(TempFolderTest, TheRootIsMadePrivateToTheUser)
{
    const QString root = Globals::TemporaryFolderHack();
    EXPECT_EQ(root, PrimaryRoot());
    EXPECT_EQ(Mode(root), 0700);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(TempFolderTest, AnOpenRootIsClosedAgain)
{
    ASSERT_TRUE(QDir().mkdir(PrimaryRoot()));
    ASSERT_EQ(::chmod(QFile::encodeName(PrimaryRoot()).constData(), 0777), 0);
    EXPECT_EQ(Globals::TemporaryFolderHack(), PrimaryRoot());
    EXPECT_EQ(Mode(PrimaryRoot()), 0700);
}

TEST_F(TempFolderTest, ALinkInPlaceOfTheRootFallsBackAndTellsOnce)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), PrimaryRoot()));
    const QString first = Globals::TemporaryFolderHack();
    EXPECT_EQ(first, mFallbackParent.path() + u"/fallback"_s);
    EXPECT_EQ(Mode(first), 0700);
    EXPECT_EQ(Globals::TemporaryFolderHack(), first);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"Please Note: Veltrane had to use a fallback"_s));

    const QString scratch = Globals::CreateTempSubFolder();
    EXPECT_TRUE(scratch.startsWith(first + u"/VeltraneTemp"_s));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(TempFolderTest, ScratchFoldersAreNewEmptyAndNeverReplaceAnExistingOne)
{
    const QString root = Globals::TemporaryFolderHack();
    // Fill part of the name space; those folders must survive untouched.
    for (int n = 1; n <= 200; ++n) {
        QDir().mkdir(root + u"/VeltraneTemp"_s + QString::number(n));
        QFile marker(root + u"/VeltraneTemp"_s + QString::number(n) + u"/keep"_s);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    QStringList made;
    for (int i = 0; i < 20; ++i) {
        const QString scratch = Globals::CreateTempSubFolder();
        ASSERT_FALSE(scratch.isEmpty());
        EXPECT_TRUE(QDir(scratch).isEmpty());
        EXPECT_EQ(Mode(scratch), 0700);
        EXPECT_FALSE(made.contains(scratch));
        made.append(scratch);
    }
    for (int n = 1; n <= 200; ++n)
        EXPECT_TRUE(QFile::exists(root + u"/VeltraneTemp"_s + QString::number(n) + u"/keep"_s));
}

TEST_F(TempFolderTest, NoUsableRootGivesTheMessageAndNothing)
{
    Globals::SetTemporaryLocationsForTesting(mParent.path() + u"/missing/deeper"_s,
                                             mParent.path() + u"/missing/fallback"_s);
    EXPECT_EQ(Globals::CreateTempSubFolder(), QString());
    ASSERT_EQ(mDialogs.mShownMessages.size(), 2);
    EXPECT_EQ(mDialogs.mShownMessages[1].message, u"Couldn't create scratch folder"_s);
    EXPECT_EQ(Globals::GetTemporaryFolderItemHack(), QString());
}

TEST_F(TempFolderTest, TemporaryFileNamesAreFreeAndNotCreated)
{
    const QString name = Globals::GetTemporaryFolderItemHack();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(PrimaryRoot() + u"/temp"_s));
    EXPECT_FALSE(QFileInfo::exists(name));
}
