#pragma once

#include <QString>

class QComboBox;

namespace Globals {

// Index of the first row whose text equals text (case ignored), or -1; -1 for no pop-up.
int GetPopupIndexForText(const QComboBox* popup, const QString& text);

} // namespace Globals
