#include "foundation/popupindex.h"

#include <QComboBox>

namespace Globals {

int GetPopupIndexForText(const QComboBox* popup, const QString& text)
{
    if (!popup)
        return -1;
    for (int i = 0; i < popup->count(); ++i) {
        if (popup->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace Globals
