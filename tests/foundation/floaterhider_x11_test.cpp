// On an X server: the floating windows are transient for the application's whole window group,
// and one that made way for a dialog comes back with its place set by the program, where the
// user left it, so that the window manager does not place it anew.
#include "foundation/floaterhider.h"

#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

xcb_connection_t* Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The 32-bit values of a window's property; empty when it has none.
QList<quint32> Property(const QWidget& window, xcb_atom_t property)
{
    xcb_connection_t* connection = Connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window.winId()), property, XCB_GET_PROPERTY_TYPE_ANY, 0, 32),
        nullptr);
    QList<quint32> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

class FloaterHiderX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        mDocument.setGeometry(100, 100, 400, 300);
        mDocument.show();
        mFloater.resize(200, 100);
        mFloater.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mFloater));
    }

    // Shows a dialog over the document window and closes it.
    void ShowDialog()
    {
        QDialog dialog(&mDocument);
        dialog.open();
        EXPECT_FALSE(mFloater.isVisible());
        dialog.reject();
        ASSERT_TRUE(mFloater.isVisible());
    }

    FloaterHider mHider;
    QWidget mDocument;
    // Never placed by the program: the window manager places it.
    QWidget mFloater{nullptr, Qt::Tool};
};

TEST_F(FloaterHiderX11Test, FloatingWindowsAreTransientForTheWholeApplication)
{
    const QList<quint32> root{xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root};
    const auto transientFor = [this] { return Property(mFloater, XCB_ATOM_WM_TRANSIENT_FOR); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return transientFor() == root; }, 2000)) << transientFor().value(0);
    ShowDialog();
    EXPECT_TRUE(QTest::qWaitFor([&] { return transientFor() == root; }, 2000)) << "shown again";
}

TEST_F(FloaterHiderX11Test, ComesBackWhereTheUserMovedIt)
{
    // The user moves it through the window manager, which tells the program nothing but the move.
    const quint32 moved[] = {300, 250};
    xcb_configure_window(Connection(), xcb_window_t(mFloater.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         moved);
    xcb_flush(Connection());
    ASSERT_TRUE(QTest::qWaitFor([this] { return mFloater.geometry().topLeft() == QPoint(300, 250); }, 2000));

    ShowDialog();
    const QList<quint32> hints = Property(mFloater, XCB_ATOM_WM_NORMAL_HINTS);
    ASSERT_GE(hints.size(), 3);
    constexpr quint32 userPosition = 1;
    constexpr quint32 programPosition = 4;
    EXPECT_TRUE(hints[0] & (userPosition | programPosition)) << "the window manager would place it anew";
    EXPECT_EQ(QPoint(int(hints[1]), int(hints[2])), QPoint(300, 250));
}

} // namespace
