#include "spellcheck/textitem.h"

#include "controls/lineeditcommand.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "docwindow/recordnavigator.h"
#include "markup/styledtextextensions.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

namespace {

// The 0-based selection start of the word of the given length that ends before the 1-based
// end position.
int WordStart(int endPosition, int length)
{
    return endPosition - length - 1;
}

} // namespace

TextItem::TextItem(MainWindow& window)
    : mMainWindow(&window)
{
}

Quiz* TextItem::GetQuiz() const
{
    return mMainWindow ? mMainWindow->GetQuiz() : nullptr;
}

std::shared_ptr<Question> TextItem::QuestionAtCursor() const
{
    Quiz* quiz = GetQuiz();
    return quiz ? quiz->GetQuestionAtIndex(mMajorIndex) : nullptr;
}

QString TextItem::GetText() const
{
    const std::shared_ptr<Question> question = QuestionAtCursor();
    if (!question)
        return QString();
    // The question's field is filled from this very conversion, so positions in the text are
    // positions in the field, whatever entities and line breaks the HTML holds.
    const QString text = mMinorIndex == 0
        ? StyledTextExtensions::HTMLToStyledText(question->GetHTMLText(), true, std::nullopt).Text()
        : question->TI_GetText(mMinorIndex);
    // A field shows a notice in place of a text too long to show: no word of it can be shown.
    return UberEditField::CanShow(text) ? text : QString();
}

void TextItem::PointNext()
{
    const std::shared_ptr<Question> question = QuestionAtCursor();
    if (!question) {
        mMajorIndex = -1;
        return;
    }
    mMinorIndex = question->TI_GetNextMinorIndex(mMinorIndex);
    if (IsPointingEOF(mMinorIndex)) {
        mMinorIndex = 0;
        if (mMajorIndex < GetQuiz()->GetQuestionCount() - 1)
            ++mMajorIndex;
        else
            mMajorIndex = -1;
    }
}

QWidget* TextItem::GetAssociatedEditField()
{
    EditorPaneInterface* pane = mMainWindow ? mMainWindow->EditorPane() : nullptr;
    if (!pane)
        return nullptr;
    if (UberEditField* field = pane->GetFieldWithMinorIndex(mMinorIndex))
        return field;
    return pane->GetCellEditorWithMinorIndex(mMinorIndex);
}

void TextItem::ShowWordContext(const QString& word, int endPosition)
{
    // Without its question (deleted meanwhile) the editor would show another one, or the blank
    // position where typing makes a new question.
    if (!QuestionAtCursor())
        return;
    mMainWindow->RecordNavigatorPane()->MoveToAbsolute(mMajorIndex);
    QWidget* field = GetAssociatedEditField();
    // An option's explanation has its cell only while explanations are shown: show them rather
    // than stop at a word the user cannot see or replace.
    if (!field && mMinorIndex > 0 && !mMainWindow->AreExplanationsShown()) {
        mMainWindow->ShowHideExplanations(true);
        field = GetAssociatedEditField();
    }
    const int length = int(word.size());
    if (auto* edit = qobject_cast<UberEditField*>(field)) {
        edit->ShowWordContext(word, endPosition);
        // The line that holds the word becomes the first line shown.
        QTextCursor start = edit->textCursor();
        start.setPosition(start.selectionStart());
        QScrollBar* scroll = edit->verticalScrollBar();
        scroll->setValue(scroll->value() + edit->cursorRect(start).top());
    } else if (auto* cell = qobject_cast<QLineEdit*>(field)) {
        cell->setFocus(Qt::OtherFocusReason);
        cell->setSelection(WordStart(endPosition, length), length);
    }
}

void TextItem::ReplaceWordInText(const QString& oldWord, const QString& newWord, int endPosition)
{
    if (!QuestionAtCursor())
        return;
    QWidget* field = GetAssociatedEditField();
    const int length = int(oldWord.size());
    // Each replacement is an undo step of its own: it merges neither with the typing before it
    // nor with the next replacement in the same field.
    UndoState* undo = mMainWindow->GetUndoState();
    undo->LastActionNoMoreCombines();
    if (auto* edit = qobject_cast<UberEditField*>(field)) {
        edit->SetSelStart(WordStart(endPosition, length));
        edit->SetSelLength(length);
        edit->SetSelText(newWord);
    } else if (auto* cell = qobject_cast<QLineEdit*>(field)) {
        // The list carries the cell's change into the option, as a command's, not as typing.
        cell->setSelection(WordStart(endPosition, length), length);
        LineEditCommand::SetSelText(*cell, newWord);
    }
    undo->LastActionNoMoreCombines();
}

bool TextItem::FieldHoldsWord(const QString& word, int endPosition)
{
    if (!QuestionAtCursor())
        return true;
    // Showing the question again refreshes its editor, which would close an open cell editor.
    if (GetQuiz()->GetCurrentIndex() != mMajorIndex)
        ShowWordContext(word, endPosition);
    const int length = int(word.size());
    const int start = WordStart(endPosition, length);
    QWidget* field = GetAssociatedEditField();
    if (auto* edit = qobject_cast<QTextEdit*>(field)) {
        if (start < 0 || start + length >= edit->document()->characterCount())
            return false;
        QTextCursor cursor(edit->document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        return cursor.selectedText() == word;
    }
    if (auto* cell = qobject_cast<QLineEdit*>(field))
        return cell->text().mid(start, length) == word;
    return true;
}
