#pragma once

#include "controls/uberlistbox.h"

#include <memory>

class MainWindow;
class Question;

// The list of the quiz's questions down the left of the document window: one row per
// question, its number and the start of its text after an icon. Selecting a row makes that
// question current; a dropped row becomes an undoable move (the view never moves rows
// itself); Backspace and Delete remove the selected question; Cut, Copy, Paste and Clear
// work on whole questions through the clipboard type "QXML".
class QuestionList : public UberListbox
{
    Q_OBJECT

public:
    explicit QuestionList(QWidget* parent);

    // The clipboard type of one question, as a private MIME type.
    static QString QuestionMimeType();

    // Rebuilds the rows from the quiz and selects the current question, without navigating.
    void UpdateUI();
    // The current question's text changed: only its row is drawn again (the rows are
    // rebuilt when they no longer match the quiz's questions).
    void UpdateCurrentRow();
    // Puts the current question on the clipboard; false without one.
    bool HandleCopy();
    void HandleClear();

    // Moves the selected question to newPosition as one undoable step; the rows change only
    // through the refresh that follows.
    bool Event_DragReorderRows(int newPosition);
    // A drop of data at the point of the rows' area: rows of this list move to the row under
    // the point (the last row below them); false for any other data, which is refused.
    bool HandleDrop(const QMimeData* data, const QPoint& at);
    // Takes the keys after an undo or redo step that showed another question than shownBefore.
    // Backspace, Delete, Cut and Clear then remove no question the teacher did not choose in the
    // list until the teacher moves in the list or clicks it; refused, they beep. The question a
    // removal in the list took, brought back by its undo, is the teacher's while the teacher has
    // not moved since.
    void HoldKeysAfterStep(const std::shared_ptr<Question>& shownBefore);

protected:
    bool CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column, bool isValid) const override;
    bool CellTextPaint(QPainter& g, const QSize& cell, int row, int column) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Rows dragged from this list carry a mark of it; only such drags are taken.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AddMenuHandlers();
    void Event_Change();
    bool _EditPaste_Action();
    // Deletes the current question through the window, unless the list holds its keys; the list
    // keeps the keys.
    void DeleteCurrentQuestion(const QString& description);
    MainWindow* Window() const;
    bool IsOwnDrag(const QMimeData* data) const;
    // The teacher's keys act on the question selected now: it becomes the one chosen.
    void TakeChoice();
    // Whether the removing keys wait: held, and not on the teacher's choice.
    bool DeletesWait() const;

    bool mHoldsDeletes = false;
    // The question the teacher last chose in the list, or acted on there, and the question the
    // list showed once the teacher's last action there was done.
    std::weak_ptr<Question> mChosen;
    std::weak_ptr<Question> mLeftAt;
    // Whether the step that made the list hold its keys came from where the teacher left it.
    bool mStepFromLeftAt = false;
};
