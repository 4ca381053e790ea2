#pragma once

#include "markup/stylerun.h"

#include <optional>

// The state that the styled-text conversions share between calls (see
// styledtextextensions.h); only the module's own sources include this.
namespace StyledTextExtensions::State {

// True: the size attribute holds points; false: relative sizes 1 to 7.
extern bool gUseAbsoluteSizes;
extern std::optional<StyleRun> gDefaultStyleRun;

} // namespace StyledTextExtensions::State
