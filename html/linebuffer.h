#pragma once

#include "html/holdinggraphics.h"
#include "html/rect.h"

#include <QImage>
#include <functional>
#include <optional>
#include <vector>

class HTMLItem;

// Holds back the drawing of one line, piece by piece (what each item draws on it), and then
// draws the line with its pieces, and the runs inside them, in the visual order of the
// bidirectional algorithm. Items draw a line in logical order from the left; right-to-left
// text and a right-to-left paragraph need the line as a whole before anything is placed.
class LineBuffer final : public HoldingGraphics
{
public:
    explicit LineBuffer(HTMLGraphics& target) : HoldingGraphics(target) {}

    // What is drawn from now on belongs to item's piece; a text piece is the one string a
    // text run draws, anything else stands in the line as one object.
    void BeginPiece(HTMLItem* item, bool isText);
    // The area the current piece's item reported as drawn.
    void NoteArea(HTMLItem* item, const Rect& area);

    // Draws the line on the target, from the left end of its first piece or, given
    // rightEnd, ending there, and returns the reported areas where they now lie.
    std::vector<std::pair<HTMLItem*, Rect>> Flush(bool rightToLeftParagraph, std::optional<int> rightEnd);

    void DrawString(const QString& text, int x, int baseline) override;
    void DrawStringRightToLeft(const QString& text, int x, int baseline) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRect(int x, int y, int width, int height) override;
    void ClearRect(int x, int y, int width, int height) override;
    void DrawPicture(const QImage& picture, int x, int y, int width, int height) override;

private:
    // A drawing moved sideways by dx.
    struct Op {
        TextState state;
        std::function<void(HTMLGraphics&, int dx)> draw;
    };
    struct Piece {
        HTMLItem* item = nullptr;
        bool isText = false;
        std::vector<Op> ops;
        // The text piece's string, where and how it was drawn.
        int stringCount = 0;
        QString text;
        TextState textState;
        int textX = 0;
        int baseline = 0;
        size_t stringOp = 0;
        std::optional<Rect> area;
    };
    struct Segment {
        size_t piece;
        qsizetype from, length;
        bool rightToLeft;
        double width;
    };

    void Hold(std::function<void(HTMLGraphics&, int dx)> draw);
    bool IsString(const Piece& piece) const { return piece.isText && piece.stringCount == 1; }
    // The piece's left end and width as drawn in logical order.
    std::pair<double, double> Extent(const Piece& piece);
    std::vector<Segment> Segments(bool rightToLeftParagraph);

    std::vector<Piece> mPieces;
};
