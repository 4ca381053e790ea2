/*
 * Checks the Prefs module against a real file in a temporary folder, and the calls its listeners
 * receive. Prefs is reached through static calls and keeps its state between them, so the fixture
 * resets it before a test body and again afterwards. Values go in with Set, to disk with
 * SavePreferences and back with LoadPreferences after another reset. Failures show up in the fake
 * application's error list or among the scripted dialogs' messages, where the tests look for them.
 */
#include "foundation/folderitemextensions.h"
#include "prefs/preflistener.h"
#include "prefs/prefs.h"
#include "prefs/valueconvert.h"
#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

class PrefsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        Prefs::ResetModule(ConfigFolder());
    }
    // Runs before the fixture's members are destroyed, so Prefs is reset while the temporary
    // folder still exists.
    void TearDown() override { Prefs::ResetModule(); }

    QString ConfigFolder() const { return mRoot.filePath(u"config"_s); }
    QString PrefsFolder() const { return ConfigFolder() + u"/Veltrane prefs"_s; }
    QString PrefsFilePath() const { return PrefsFolder() + u"/preferences"_s; }

    void WriteFile(const QByteArray& bytes)
    {
        QDir().mkpath(PrefsFolder());
        QFile file(PrefsFilePath());
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on,
        // marked as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadFile() const
    {
        QFile file(PrefsFilePath());
        // A missing file and an empty one both give an empty array, so a test that must tell them
        // apart has to check that the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mRoot;
    ScopedFakeApp mApp;
    ScriptedDialogService mDialogs;
};

class CallbackListener : public PrefListener
{
public:
    explicit CallbackListener(std::function<void()> onChange = {}) : mOnChange(std::move(onChange)) {}
    void PrefsChanged() override
    {
        ++mCalls;
        if (mOnChange)
            mOnChange();
    }
    int mCalls = 0;
    std::function<void()> mOnChange;
};

} // namespace

TEST_F(PrefsFile, MissingEmptyOrDamagedFileGivesDefaultsSilently)
{
    struct Case { const char* name; bool writeFile; QByteArray bytes; };
    // The row without a file has to stay first: WriteFile creates the folder and the rows share
    // it, so further down it would fail the check that loading creates no folder.
    const Case cases[] = {
        {"no folder, no file", false, {}},
        {"empty file", true, {}},
        {"not XML", true, QByteArray("\x00\xff\xfe garbage <Pref type=", 27)},
        {"truncated", true, "<?xml version=\"1.0\"?>\n<Preferences>\n<Pref type=\"Boolean\">\n<Key>ThwartBrowserCaching</Key>\n<Val"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::ResetModule(ConfigFolder());
        if (c.writeFile)
            WriteFile(c.bytes);
        Prefs::LoadPreferences();
        EXPECT_TRUE(Prefs::GetBool(u"ThwartBrowserCaching"_s, true, false));
        // Reading with a default does not store the default, so the key is still absent after the
        // call above.
        EXPECT_FALSE(Prefs::HasKey(u"ThwartBrowserCaching"_s));
        EXPECT_EQ(QFileInfo::exists(PrefsFolder()), c.writeFile);
    }
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(PrefsFile, SavedFileLoadsBackEveryKindAndIsOwnerOnly)
{
    const QDateTime date(QDate(2026, 3, 4), QTime(5, 6, 7, 8), QTimeZone(-3600));
    const QVariant values[] = {QVariant(u"x < y & \"z\""_s), QVariant(QString(u""_s)), QVariant(-7), QVariant(0.1),
                               QVariant(true), QVariant(date), QVariant(QColor(1, 2, 3)),
                               QVariant::fromValue(FolderItem(mRoot.path())),
                               QVariant(Dictionary{{u"a"_s, 1}, {u"b"_s, u"two"_s}})};
    int i = 0;
    // Numbers the keys key0 to key8 in the order of the array. The checks below rely on this, for
    // example on key1 being the empty text.
    for (const QVariant& value : values)
        Prefs::Set(u"key"_s + QString::number(i++), true, value);
    Prefs::SavePreferences();
    ASSERT_TRUE(QFileInfo::exists(PrefsFilePath()));
    EXPECT_EQ(QFile::permissions(PrefsFilePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                     | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(PrefsFolder()) & (QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    const QByteArray bytes = ReadFile();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences>\n"));
    EXPECT_TRUE(bytes.endsWith("</Preferences>"));

    const QString saved = Prefs::GetXML();
    Prefs::ResetModule(ConfigFolder());
    Prefs::LoadPreferences();
    EXPECT_EQ(Prefs::GetXML(), saved);
    // A stored empty text counts as a value, so the default is not used.
    EXPECT_EQ(Prefs::GetString(u"key1"_s, u"default"_s, false), QString());
    EXPECT_EQ(Prefs::GetInteger(u"key2"_s, 0, false), -7);
    EXPECT_EQ(Prefs::GetString(u"key0"_s, QString(), true), u"x < y & \"z\""_s);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(PrefsFile, SavingNothingWritesAnEmptyFileAndReplacesTheOldOne)
{
    WriteFile("old contents");
    Prefs::SavePreferences();
    EXPECT_TRUE(QFileInfo::exists(PrefsFilePath()));
    EXPECT_EQ(ReadFile(), QByteArray());
}

TEST_F(PrefsFile, FailedSaveIsToldOnceAndKeepsTheValues)
{
    QDir().mkpath(ConfigFolder());
    QFile blocker(PrefsFolder());  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Prefs::Set(u"k"_s, false, 1);
    Prefs::SavePreferences();
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"preferences"_s));
    EXPECT_EQ(Prefs::GetInteger(u"k"_s, 0, false), 1);
}

// A new file whose flush to disk fails might never reach it, and one whose hidden copy folder
// cannot be made is never begun: the old one stays, and the teacher is told why.
TEST_F(PrefsFile, AFailedFlushOrCopyKeepsTheOldFileAndIsToldWithItsCause)
{
    namespace FX = FolderItemExtensions;
    struct Case { const char* name; FX::FileOperation step; int error; QString cause; };
    const Case kCases[] = {
        {"full disk at the flush", FX::FileOperation::Flush, ENOSPC, u"the disk is full"_s},
        {"disk error at the flush", FX::FileOperation::Flush, EIO, u"the disk could not be read or written"_s},
        {"full disk at the copy's folder", FX::FileOperation::MakeFolder, ENOSPC, u"the disk is full"_s},
        {"disk error at the copy's folder", FX::FileOperation::MakeFolder, EIO,
         u"the disk could not be read or written"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        // The rows share one fixture, so the messages are cleared and the old file is put back
        // before the hook can make a step fail.
        WriteFile("old contents");
        Prefs::Set(u"k"_s, false, 1);
        // Returning 0 lets the step go ahead, while an errno value makes it fail with that cause.
        FX::SetFileOperationHookForTesting([&](FX::FileOperation operation, const QString& item) {
            if (operation != c.step)
                return 0;
            // The || binds tighter than the ?:, so either condition leads to the error. A folder
            // step fails whatever its path, whereas a flush fails just for the preferences file
            // itself.
            return operation == FX::FileOperation::MakeFolder || item == PrefsFilePath() ? c.error : 0;
        });
        Prefs::SavePreferences();
        // The hook outlives the call that set it and refers to this round's variables, so it must
        // be removed before they go and before an ASSERT can leave the test.
        FX::SetFileOperationHookForTesting({});
        EXPECT_EQ(ReadFile(), "old contents");
        // Hidden files are listed too, so a copy left behind would show up.
        EXPECT_EQ(QDir(PrefsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{u"preferences"_s});
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"preferences"_s));
        EXPECT_TRUE(mDialogs.mShownMessages[0].explanation.contains(c.cause))
            << mDialogs.mShownMessages[0].explanation.toStdString();
    }
}

TEST_F(PrefsFile, ListenerReadsNewValueCurrentAndOldValuePrior)
{
    Prefs::Set(u"QuizDataFileExtension"_s, true, u".txt"_s);
    QString current, prior, priorOfNewKey;
    CallbackListener listener([&] {
        // The last argument picks the value: false for the current one, true for the one before.
        // While listeners are being called the prior value is still .txt; once Set has returned,
        // it is .xbw as well. A key without an earlier value gives the default passed in.
        current = Prefs::GetString(u"QuizDataFileExtension"_s, u".txt"_s, false);
        prior = Prefs::GetString(u"QuizDataFileExtension"_s, u".txt"_s, true);
        priorOfNewKey = Prefs::GetString(u"Fresh"_s, u"default"_s, true);
    });
    Prefs::AddPrefListener(&listener);
    Prefs::Set(u"QuizDataFileExtension"_s, false, u".xbw"_s);
    EXPECT_EQ(current, u".xbw"_s);
    EXPECT_EQ(prior, u".txt"_s);
    EXPECT_EQ(Prefs::GetString(u"QuizDataFileExtension"_s, QString(), true), u".xbw"_s);

    Prefs::Set(u"Fresh"_s, false, u"new"_s);
    EXPECT_EQ(priorOfNewKey, u"default"_s);
    EXPECT_EQ(Prefs::GetString(u"Fresh"_s, QString(), true), u"new"_s);
}

TEST_F(PrefsFile, WhoIsToldOfWhichSet)
{
    CallbackListener first, second;
    Prefs::AddPrefListener(&first);
    Prefs::AddPrefListener(&second);
    Prefs::AddPrefListener(&second);  // told twice
    Prefs::AddPrefListener(nullptr);
    CallbackListener stranger;
    Prefs::RemovePrefListener(&stranger);
    Prefs::RemovePrefListener(nullptr);

    Prefs::Set(u"k"_s, true, 1);       // silent
    Prefs::Set(u"k"_s, false, QVariant());  // nil
    EXPECT_EQ(first.mCalls, 0);
    Prefs::Set(u"k"_s, false, 1);
    Prefs::Set(u"k"_s, false, 1);      // the same value again
    EXPECT_EQ(first.mCalls, 2);
    // Registered twice, second is called twice per set, so two sets give 4. Removing it takes away
    // one registration, and the next set adds a single call, giving 5.
    EXPECT_EQ(second.mCalls, 4);
    Prefs::RemovePrefListener(&second);
    Prefs::Set(u"k"_s, false, 2);
    EXPECT_EQ(second.mCalls, 5);
}

TEST_F(PrefsFile, RefusedValueIsNotStoredNorAnnounced)
{
    CallbackListener listener;
    Prefs::AddPrefListener(&listener);
    Prefs::Set(u"k"_s, false, 1);
    // A 64-bit integer is not a kind that Prefs accepts. The earlier 1 remains as both current and
    // prior value, so nothing of the refused set is left.
    Prefs::Set(u"k"_s, false, QVariant(qint64(5)));
    EXPECT_EQ(listener.mCalls, 1);
    EXPECT_EQ(Prefs::GetInteger(u"k"_s, 0, false), 1);
    EXPECT_EQ(Prefs::GetInteger(u"k"_s, 0, true), 1);
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"Prefs-Set Unknown Type"_s));

    Prefs::Set(QString(), false, 1);
    EXPECT_EQ(listener.mCalls, 1);
    ASSERT_EQ(mApp->mErrorMessages.size(), 2);
    EXPECT_TRUE(mApp->mErrorMessages[1].endsWith(u"Key must be nonnull."_s));
}

TEST_F(PrefsFile, ListenerAddedOrSettingDuringThePassIsHandled)
{
    CallbackListener late;
    QStringList order;
    CallbackListener adder([&] {
        order << u"adder"_s;
        // The outer set calls adder, which adds late and starts the nested set. That inner pass
        // calls adder again and then late; back in the outer pass, late is reached too, as it is
        // now registered. The size check stops the recursion: during the inner call late has not
        // run yet, so its count alone would start yet another nested set.
        if (late.mCalls == 0 && order.size() == 1) {
            Prefs::AddPrefListener(&late);
            Prefs::Set(u"nested"_s, false, true);  // a full nested Set with its own pass
        }
    });
    late.mOnChange = [&] { order << u"late"_s; };
    Prefs::AddPrefListener(&adder);
    Prefs::Set(u"outer"_s, false, 1);
    EXPECT_EQ(order, (QStringList{u"adder"_s, u"adder"_s, u"late"_s, u"late"_s}));
    EXPECT_TRUE(Prefs::GetBool(u"nested"_s, false, true));
}
