#pragma once

#include <QString>

// Small text measures of the quiz model.
namespace ModelText {

// Characters as the user counts them: a character outside the Basic Multilingual Plane is one.
qint32 CharacterCount(const QString& text);
} // namespace ModelText
