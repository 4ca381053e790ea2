// The framed fields at the scale factors a desktop sets: this executable runs at 1.5, where a
// logical pixel is one and a half device pixels, and once more at 1.25 and at 2.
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

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject
{
public:
    int mCount = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mCount;
        return false;
    }
};

} // namespace

TEST(FractionalScaleTest, FramedFieldsDrawAllFourEdges)
{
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

// What the frame draws over the field leaves its text area out: a key repaints the field, not
// the window around it.
TEST(FractionalScaleTest, ATypedKeyRepaintsTheFieldAlone)
{
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "question text field" : "text field");
        QWidget window;
        window.resize(320, 160);
        UberEditField* field = question ? new QuestionTextEditField(&window) : new UberEditField(&window);
        field->setGeometry(12, 31, 276, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Every widget of the window but the text area itself.
        PaintCounter otherPaints;
        PaintCounter textPaints;
        window.installEventFilter(&otherPaints);
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget != field->viewport())
                widget->installEventFilter(&otherPaints);
        }
        field->viewport()->installEventFilter(&textPaints);
        // The first key lays the text out; the second is a keystroke like any other.
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_B}) {
            otherPaints.mCount = textPaints.mCount = 0;
            QTest::keyClick(field, key);
            ASSERT_TRUE(QTest::qWaitFor([&textPaints] { return textPaints.mCount > 0; }, 2000));
        }
        EXPECT_EQ(otherPaints.mCount, 0);
    }
}
