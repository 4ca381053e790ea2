// The framed fields at a fractional scale factor: this executable runs at 1.5, where a
// logical pixel is one and a half device pixels.
#include "controls/questiontexteditfield.h"
#include "controls/uberlistbox.h"
#include "controls/ubereditfield.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The darkest grey among the device pixels that cover logical column x (or row, when
// vertical) at logical position along of the image.
int DarkestOnEdge(const QImage& image, int x, int along, bool vertical)
{
    const double ratio = image.devicePixelRatio();
    const int from = int(std::floor(x * ratio));
    const int to = int(std::ceil((x + 1) * ratio));
    const int at = int(along * ratio);
    int darkest = 255;
    for (int k = from; k < to; ++k)
        darkest = std::min(darkest, qGray(vertical ? image.pixel(at, k) : image.pixel(k, at)));
    return darkest;
}

} // namespace

TEST(FractionalScaleTest, FramedFieldsDrawAllFourEdges)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 1.5) << "run with QT_SCALE_FACTOR=1.5";
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const Case cases[] = {
        {"text field", [](QWidget* parent) { return new UberEditField(parent); }},
        {"question text field", [](QWidget* parent) { return new QuestionTextEditField(parent); }},
        {"list", [](QWidget* parent) { return new UberListbox(parent); }},
    };
    // Edges on whole and on half device pixels.
    for (const int offset : {12, 13}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(offset));
            QWidget window;
            window.resize(320, 160);
            const QRect place(offset, offset + 19, 276, 80);
            c.make(&window)->setGeometry(place);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            const QImage image = window.grab().toImage();
            const int background = qGray(image.pixel(2, 2));
            const int middleY = place.center().y();
            const int middleX = place.center().x();
            // The frame is darker than the window around it and the white inside.
            EXPECT_LT(DarkestOnEdge(image, place.left(), middleY, false), background - 16) << "left";
            EXPECT_LT(DarkestOnEdge(image, place.right(), middleY, false), background - 16) << "right";
            EXPECT_LT(DarkestOnEdge(image, place.top(), middleX, true), background - 16) << "top";
            EXPECT_LT(DarkestOnEdge(image, place.bottom(), middleX, true), background - 16) << "bottom";
        }
    }
}
