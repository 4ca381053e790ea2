#include "markup/teakey.h"
#include "prefs/prefs.h"
#include "prefs/prefsteakeysettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CipherPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Prefs::ResetModule(mRoot.path());
        SetTEAKeySettings(&mSettings);
    }
    void TearDown() override
    {
        SetTEAKeySettings(nullptr);
        Prefs::ResetModule();
    }

    QTemporaryDir mRoot;
    PrefsTEAKeySettings mSettings;
};

} // namespace

TEST_F(CipherPreferences, MissingOrUnreadablePreferencesGiveTheBuiltInValues)
{
    EXPECT_EQ(TEAKey(2).GetKey(), TEAKeySettings::DefaultBuiltInKey(2));
    EXPECT_EQ(mSettings.GetCheckMarker(), TEAKeySettings::DefaultCheckMarker());
    for (const QString& text : {u"0x1 0x2 0x3 0x4"_s, u"0x00000001 0x00000002 0x00000003"_s, u"0x0000000G 0x00000002 0x00000003 0x00000004"_s}) {
        Prefs::Set(PrefsTEAKeySettings::KeyPreferenceName(1), true, text);
        EXPECT_EQ(TEAKey(1).GetKey(), TEAKeySettings::DefaultBuiltInKey(1));
    }
    for (const QString& marker : {u"V"_s, u"V1"_s, u"Vqq"_s, u"éa"_s}) {
        Prefs::Set(PrefsTEAKeySettings::CheckMarkerPreferenceName(), true, marker);
        EXPECT_EQ(mSettings.GetCheckMarker(), TEAKeySettings::DefaultCheckMarker());
    }
}

TEST_F(CipherPreferences, PreferencesReplaceTheBuiltInValues)
{
    Prefs::Set(PrefsTEAKeySettings::KeyPreferenceName(0), true, u"0x00000001 0xFFFFFFFF 0x0000abcd 0x80000000"_s);
    Prefs::Set(PrefsTEAKeySettings::CheckMarkerPreferenceName(), true, u"Zk"_s);
    EXPECT_EQ(TEAKey(0).GetKey(), (TEAKey::Words{1u, 0xFFFFFFFFu, 0xABCDu, 0x80000000u}));
    EXPECT_EQ(mSettings.GetCheckMarker(), QByteArray("Zk"));
}
