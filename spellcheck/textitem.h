#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class MainWindow;
class Question;
class QWidget;
class Quiz;

// The cursor with which a spelling check visits every text of a quiz: the text of each
// question (minor index 0), then the texts of its answer that the question numbers (minor 1
// on). It keeps only the pair of indexes and fetches texts and counts afresh at each step, so
// it sees the quiz as it is now. -1 ends both indexes: a minor of -1 from the question means
// no further text, a major of -1 that the walk is over.
//
// Word positions are end positions: the 1-based index, in GetText, of the first character
// after the word. GetText gives exactly the characters the text's field shows, so the same
// positions select the word in the field. GUI thread only.
class TextItem
{
public:
    // Points at question 0, minor 0 of the window's quiz.
    explicit TextItem(MainWindow& window);

    // The plain text under the cursor; "" when no question stands at the major index (or the
    // window has gone), and for a text too long for a field to show.
    QString GetText() const;
    // Moves to the next text of the question, else to the next question's text, else ends.
    void PointNext();
    static bool IsPointingEOF(int index) { return index == -1; }
    // True once the walk is over.
    bool IsPointingEOF() const { return IsPointingEOF(mMajorIndex); }
    // The field of the shown editor that holds the text under the cursor: an UberEditField, or
    // the choice list's cell editor (a QLineEdit) for an option's text or explanation; null when
    // the editor has none.
    QWidget* GetAssociatedEditField();
    // Makes the question current (the editor shows it), gives the text's field the focus and
    // selects the word, its line scrolled to the top. Without a field only the question is
    // shown; without a question at the cursor nothing happens.
    void ShowWordContext(const QString& word, int endPosition);
    // Replaces the word in the text's field as one undo step of its own; relies on ShowWordContext
    // having shown the question. Without a field or a question at the cursor nothing changes.
    void ReplaceWordInText(const QString& oldWord, const QString& newWord, int endPosition);
    // Whether the text's field still holds the word at its place, after the user or another
    // check edited the window; the word's question is shown again when another one is. True
    // where nothing could land: without a field, or without the question.
    bool FieldHoldsWord(const QString& word, int endPosition);

    int MajorIndex() const { return mMajorIndex; }
    int MinorIndex() const { return mMinorIndex; }
    // The window's quiz as it is now; null once the window has gone.
    Quiz* GetQuiz() const;

private:
    std::shared_ptr<Question> QuestionAtCursor() const;

    QPointer<MainWindow> mMainWindow;
    int mMajorIndex = 0;
    int mMinorIndex = 0;
};
