/*
 * Checks the lookup of a popup row by its text: case is ignored, the first of equal rows wins, and
 * an empty or null popup or absent text gives -1.
 */
#include "foundation/popupindex.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(GetPopupIndexForText, FindsTheFirstMatchingRow)
{
    QComboBox popup;
    EXPECT_EQ(Globals::GetPopupIndexForText(&popup, u"a"_s), -1);
    popup.addItems({u"Graded"_s, u"Manual"_s, u"Manual"_s});
    EXPECT_EQ(Globals::GetPopupIndexForText(&popup, u"Manual"_s), 1);
    EXPECT_EQ(Globals::GetPopupIndexForText(&popup, u"graded"_s), 0);
    EXPECT_EQ(Globals::GetPopupIndexForText(&popup, u"None"_s), -1);
    EXPECT_EQ(Globals::GetPopupIndexForText(nullptr, u"Manual"_s), -1);
}
