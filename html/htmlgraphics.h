#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

class QImage;

// The graphics context the layout engine measures and draws on. Every coordinate and
// size is in layout units of 72 per inch, so the same text lays out alike on the screen,
// on a printer, in a PDF and in tests.
class HTMLGraphics
{
public:
    virtual ~HTMLGraphics() = default;

    // Text attributes; an empty face stands for the general font, size 0 for 12.
    virtual void SetTextFont(const QString& face) = 0;
    virtual void SetTextSize(int size) = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetItalic(bool on) = 0;
    virtual void SetUnderline(bool on) = 0;

    virtual void SetForeColor(const QColor& color) = 0;
    virtual QColor ForeColor() const = 0;

    // Measuring in the current text attributes.
    virtual double StringWidth(QStringView text) = 0;
    // Line spacing of the current face and size, in whole units.
    virtual int TextHeight() = 0;
    virtual int TextAscent() = 0;

    // Drawing in the fore colour. A frame runs along the rectangle's edges.
    virtual void DrawString(const QString& text, int x, int baseline) = 0;
    // Draws text that is all of one right-to-left level: its first character at the right
    // end. x is the left end, as for DrawString.
    virtual void DrawStringRightToLeft(const QString& text, int x, int baseline) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawRect(int x, int y, int width, int height) = 0;
    virtual void FillRect(int x, int y, int width, int height) = 0;
    virtual void ClearRect(int x, int y, int width, int height) = 0;
    // Draws the whole picture scaled into the rectangle.
    virtual void DrawPicture(const QImage& picture, int x, int y, int width, int height) = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // True while drawing goes to a print job: every page starts at the same origin.
    virtual bool IsPrinter() const = 0;
    // Ends the printed page and starts the next one; does nothing off a printer.
    virtual void NextPage() = 0;
};
