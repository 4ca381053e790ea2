#pragma once

#include "undo/actioneditfield.h"

#include <QObject>

class MultipleChoiceList;
class QLineEdit;

// One cell of the choice list as the field in which a change was typed. The list closes its
// cell editor at every refill, so the undo and redo of the change open the cell again, with
// the keys and the caret where the change was. The list keeps one per cell for its own life,
// since its actions hold them.
class ChoiceCellField : public ActionEditField
{
public:
    ChoiceCellField(MultipleChoiceList& list, int row, int column);

    // The cell's editor opened: its selection is followed, so that a change of its text can
    // tell the selection from before the change.
    void Follow(QLineEdit* editor);

    QString GetText(bool asHTML, bool absoluteSizes) override;
    int GetPreviousSelStart() override { return mPreviousStart; }
    int GetPreviousSelLength() override { return mPreviousLength; }
    int SelStart() override;
    int SelLength() override;
    void SetSelStart(int start) override;
    void SetSelLength(int length) override;
    // Opens the cell when the list is shown, showing the explanations first for an explanation.
    void TakeFocus() override;
    // A word the spelling check put in the cell.
    bool TellsAChangeNotTyped() override;

private:
    // The editor of this cell while it is open, else null.
    QLineEdit* Editor() const;
    void RecordSelection(const QLineEdit* editor);

    MultipleChoiceList& mList;
    int mRow;
    int mColumn;
    // The editor's selection as last told. A line edit tells a change of its text before the
    // move of its caret that comes with it, so while the text changes this is the one before.
    int mPreviousStart = 0;
    int mPreviousLength = 0;
    QObject mFollowing; // ends the following of the editor with this field
};
