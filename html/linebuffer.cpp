#include "html/linebuffer.h"

#include "html/bidi.h"
#include "html/textmeasure.h"

#include <algorithm>
#include <cmath>
#include <limits>

void LineBuffer::BeginPiece(HTMLItem* item, bool isText)
{
    mPieces.push_back({});
    mPieces.back().item = item;
    mPieces.back().isText = isText;
}

void LineBuffer::NoteArea(HTMLItem* item, const Rect& area)
{
    if (mPieces.empty() || mPieces.back().item != item)
        BeginPiece(item, false);
    mPieces.back().area = area;
}

void LineBuffer::Hold(std::function<void(HTMLGraphics&, int dx)> draw)
{
    if (mPieces.empty())
        BeginPiece(nullptr, false);
    mPieces.back().ops.push_back({mState, std::move(draw)});
}

void LineBuffer::DrawString(const QString& text, int x, int baseline)
{
    if (mPieces.empty())
        BeginPiece(nullptr, false);
    Piece& piece = mPieces.back();
    if (++piece.stringCount == 1) {
        piece.text = text;
        piece.textState = mState;
        piece.textX = x;
        piece.baseline = baseline;
        piece.stringOp = piece.ops.size();
    }
    Hold([text, x, baseline](HTMLGraphics& g, int dx) { g.DrawString(text, x + dx, baseline); });
}

void LineBuffer::DrawStringRightToLeft(const QString& text, int x, int baseline)
{
    Hold([text, x, baseline](HTMLGraphics& g, int dx) { g.DrawStringRightToLeft(text, x + dx, baseline); });
}

void LineBuffer::DrawLine(int x1, int y1, int x2, int y2)
{
    Hold([=](HTMLGraphics& g, int dx) { g.DrawLine(x1 + dx, y1, x2 + dx, y2); });
}

void LineBuffer::DrawRect(int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g, int dx) { g.DrawRect(x + dx, y, width, height); });
}

void LineBuffer::FillRect(int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g, int dx) { g.FillRect(x + dx, y, width, height); });
}

void LineBuffer::ClearRect(int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g, int dx) { g.ClearRect(x + dx, y, width, height); });
}

void LineBuffer::DrawPicture(const QImage& picture, int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g, int dx) { g.DrawPicture(picture, x + dx, y, width, height); });
}

std::pair<double, double> LineBuffer::Extent(const Piece& piece)
{
    if (IsString(piece)) {
        Apply(piece.textState);
        return {piece.textX, TextMeasure::CappedWidth(mTarget, piece.text, TextMeasure::kWidthCap)};
    }
    return {piece.area->left, piece.area->width};
}

std::vector<LineBuffer::Segment> LineBuffer::Segments(bool rightToLeftParagraph)
{
    // The line's text: each string as drawn, each other piece with an area as one object.
    QString line;
    std::vector<qsizetype> starts;
    for (const Piece& piece : mPieces) {
        starts.push_back(line.size());
        if (IsString(piece))
            line += piece.text;
        else if (piece.area)
            line += QChar(QChar::ObjectReplacementCharacter);
    }
    starts.push_back(line.size());

    std::vector<Segment> segments;
    for (const Bidi::Run& run : Bidi::VisualRuns(line, rightToLeftParagraph)) {
        const size_t firstOfRun = segments.size();
        for (size_t k = 0; k < mPieces.size(); ++k) {
            const qsizetype from = std::max(starts[k], run.start);
            const qsizetype to = std::min(starts[k + 1], run.start + run.length);
            if (from < to)
                segments.push_back({k, from - starts[k], to - from, run.rightToLeft, 0.0});
        }
        if (run.rightToLeft)
            std::reverse(segments.begin() + qsizetype(firstOfRun), segments.end());
    }
    for (Segment& segment : segments) {
        const Piece& piece = mPieces[segment.piece];
        if (!IsString(piece)) {
            segment.width = piece.area->width;
        } else if (segment.length == piece.text.size()) {
            segment.width = Extent(piece).second;
        } else {
            Apply(piece.textState);
            segment.width = TextMeasure::CappedWidth(mTarget, QStringView(piece.text).mid(segment.from, segment.length),
                                                     TextMeasure::kWidthCap);
        }
    }
    return segments;
}

std::vector<std::pair<HTMLItem*, Rect>> LineBuffer::Flush(bool rightToLeftParagraph, std::optional<int> rightEnd)
{
    const std::vector<Segment> segments = Segments(rightToLeftParagraph);
    double x = 0.0;
    if (rightEnd) {
        double total = 0.0;
        for (const Segment& segment : segments)
            total += segment.width;
        x = *rightEnd - total;
    } else {
        double left = std::numeric_limits<double>::max();
        for (const Piece& piece : mPieces) {
            if (IsString(piece) || piece.area)
                left = std::min(left, Extent(piece).first);
        }
        x = left == std::numeric_limits<double>::max() ? 0.0 : left;
    }

    constexpr double kUnplaced = std::numeric_limits<double>::max();
    std::vector<double> newLeft(mPieces.size(), kUnplaced);
    for (const Segment& segment : segments) {
        const Piece& piece = mPieces[segment.piece];
        if (IsString(piece)) {
            Apply(piece.textState);
            const QString text = piece.text.mid(segment.from, segment.length);
            const int at = int(std::lround(x));
            if (segment.rightToLeft)
                mTarget.DrawStringRightToLeft(text, at, piece.baseline);
            else
                mTarget.DrawString(text, at, piece.baseline);
        }
        newLeft[segment.piece] = std::min(newLeft[segment.piece], x);
        x += segment.width;
    }

    std::vector<std::pair<HTMLItem*, Rect>> areas;
    for (size_t k = 0; k < mPieces.size(); ++k) {
        const Piece& piece = mPieces[k];
        const bool placed = newLeft[k] != kUnplaced;
        const int dx = placed ? int(std::lround(newLeft[k] - Extent(piece).first)) : 0;
        // The string itself is drawn above, run by run; what else the piece drew moves with it.
        for (size_t op = 0; op < piece.ops.size(); ++op) {
            if (IsString(piece) && op == piece.stringOp)
                continue;
            Apply(piece.ops[op].state);
            piece.ops[op].draw(mTarget, dx);
        }
        if (piece.area) {
            Rect area = *piece.area;
            area.left += dx;
            areas.push_back({piece.item, area});
        }
    }
    mPieces.clear();
    Apply(mState);
    return areas;
}
