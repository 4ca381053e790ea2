#include "controls/colorcanvas.h"

#include "foundation/dialogservice.h"
#include "foundation/systemcalls.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The colour with each component moved by delta, kept within 0 to 255.
QColor Shifted(const QColor& color, int delta)
{
    auto shift = [delta](int v) { return std::clamp(v + delta, 0, 255); };
    return QColor(shift(color.red()), shift(color.green()), shift(color.blue()));
}

} // namespace

ColorCanvas::ColorCanvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ColorCanvas::SetColor(const QColor& color)
{
    mColor = color;
    emit ColorChanged(color);
    update();
}

void ColorCanvas::ShowColorDialog()
{
    const QColor chosen = Dialogs().GetColor(mColor, u"Select a color"_s, window());
    if (chosen.isValid())
        SetColor(chosen);
}

void ColorCanvas::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter g(this);
    // A lighter line along the right and bottom, a darker one along the top and left, all in
    // a grey frame: the well looks sunken.
    g.setPen(Shifted(mColor, 75));
    Globals::DrawRectHack(g, 0, 0, w - 1, h - 1);
    g.setPen(Shifted(mColor, -75));
    Globals::DrawRectHack(g, 1, 1, w - 1, h - 1);
    g.setPen(QColor(129, 129, 129));
    Globals::DrawRectHack(g, 0, 0, w, h);
    g.fillRect(2, 2, w - 4, h - 4, mColor);
}

void ColorCanvas::mousePressEvent(QMouseEvent* event)
{
    // Taken, so that the release comes here wherever it happens.
    event->accept();
}

void ColorCanvas::mouseReleaseEvent(QMouseEvent*)
{
    ShowColorDialog();
}

void ColorCanvas::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == u" "_s)
        ShowColorDialog();
    event->ignore();
}
