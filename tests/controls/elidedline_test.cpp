#include "controls/elidedline.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Whatever the text, the line is the one eliding the whole text gives.
TEST(ElidedLineTest, MatchesElidingTheWholeText)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QString words = u"Which planet is nearest to the sun, and how long is its year? "_s;
    const QString texts[] = {
        QString(),
        u"Short"_s,
        words.repeated(30),
        u"i"_s.repeated(2000),                  // narrower than average: the start fits
        u"W"_s.repeated(2000),
        u"\U0001F30D planet "_s.repeated(300),  // characters of two code units
        u"e\u0301"_s.repeated(1000),            // combining marks
    };
    for (const QString& text : texts) {
        for (int width : {0, 1, 40, 200, 900}) {
            EXPECT_EQ(ElidedLine(metrics, text, width), metrics.elidedText(text, Qt::ElideRight, width))
                << text.left(20).toStdString() << " at " << width;
        }
    }
}
