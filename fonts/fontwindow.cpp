#include "fonts/fontwindow.h"

#include "app/app.h"
#include "controls/uberlistbox.h"
#include "fonts/windowfontcontainer.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

FontWindow::FontWindow()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint)
{
    setWindowTitle(u"Fonts"_s);
    resize(426, 179);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    mPane = new WindowFontContainer(this, this);
    mPane->setGeometry(-1, -1, 427, 180);
}

void FontWindow::resizeEvent(QResizeEvent* event)
{
    // The pane covers the content area and one pixel beyond its top and left edges.
    mPane->setGeometry(-1, -1, width() + 1, height() + 1);
    QWidget::resizeEvent(event);
}

void FontWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Activation gives the font list the keys, so that typing a name finds it.
    if (!mPane->FontList()->hasFocus())
        mPane->FontList()->setFocus(Qt::ActiveWindowFocusReason);
}

void FontWindow::closeEvent(QCloseEvent* event)
{
    hide();
    if (!App().mIsQuitting) {
        event->ignore();
        return;
    }
    event->accept();
    mPane->Event_Close();
    App().ClosingFontWindow();
}
