#include "html/bidi.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <memory>

namespace Bidi {

namespace {

const UChar* Units(QStringView text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

} // namespace

Direction FirstStrong(QStringView text)
{
    switch (ubidi_getBaseDirection(Units(text), int32_t(text.size()))) {
    case UBIDI_LTR: return Direction::LeftToRight;
    case UBIDI_RTL: return Direction::RightToLeft;
    default: return Direction::Neutral;
    }
}

bool HasRightToLeft(QStringView text)
{
    const UChar* units = Units(text);
    const auto length = int32_t(text.size());
    int32_t k = 0;
    while (k < length) {
        UChar32 c;
        U16_NEXT(units, k, length, c);
        switch (u_charDirection(c)) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_RIGHT_TO_LEFT_ISOLATE:
            return true;
        default:
            break;
        }
    }
    return false;
}

std::vector<Run> VisualRuns(QStringView line, bool rightToLeftParagraph)
{
    const auto length = int32_t(line.size());
    if (length == 0)
        return {};
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(length, 0, &error));
    ubidi_setPara(bidi.get(), Units(line), length, rightToLeftParagraph ? 1 : 0, nullptr, &error);
    const int32_t count = U_SUCCESS(error) ? ubidi_countRuns(bidi.get(), &error) : 0;
    if (U_FAILURE(error))
        return {{0, line.size(), rightToLeftParagraph}};
    std::vector<Run> runs;
    runs.reserve(size_t(count));
    for (int32_t k = 0; k < count; ++k) {
        int32_t start = 0;
        int32_t runLength = 0;
        const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), k, &start, &runLength);
        runs.push_back({start, runLength, direction == UBIDI_RTL});
    }
    return runs;
}

} // namespace Bidi
