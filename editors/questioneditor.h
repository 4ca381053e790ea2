#pragma once

#include "prefs/datalistener.h"

#include <QWidget>

#include <memory>
#include <optional>

class EditorHost;
class Question;
class QuizSettings;
class UberBevelButton;
class UberEditField;

// The base of the editor pages, one page per question kind in the editor pane. Every page
// listens to the settings of its window's quiz from its opening to its closing, so that the
// quiz's default font and size reach its text fields at once, shown or not. Filling a page
// from a question never makes an action; only the user's edits do, each handed to the
// window's undo state.
//
// Opening and closing are explicit calls of the editor pane, made once the page sits inside
// its document window.
class QuestionEditor : public QWidget, public DataListener
{
    Q_OBJECT

public:
    explicit QuestionEditor(QWidget* parent = nullptr);

    // Registers with the quiz settings, primes the default font and size, raises Open.
    virtual void Event_Open();
    // Leaves the quiz settings, raises Close.
    virtual void Event_Close();

    // Each page applies "DefaultTextFont" and "DefaultTextSize" to its text fields.
    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue,
                     const QVariant& newValue) override;
    void AllListenersNotifiedOfChange() override {}

    // The settings of the quiz of the page's window (null outside a document window).
    virtual QuizSettings* GetQuizSettings();
    // The field that shows the question's text item (0 the question text), or null.
    virtual UberEditField* GetFieldWithMinorIndex(int minorIndex);
    // Gives the page's question-text field the focus.
    virtual void ResetFocus();
    // Fills the page from the question; null stands for a question not yet created.
    virtual void UpdateUI(const std::shared_ptr<Question>& question) = 0;

    // The document window that holds the page, or null.
    EditorHost* GetDocumentWindow() const;

signals:
    void Open();
    void Close();

protected:
    // What a settings change asks of the page's fields: a font name, or a size in points.
    // Nothing for another sender or key, an empty font, or a size below 1; sizes above 300
    // count as 300.
    struct DefaultTextChange
    {
        std::optional<QString> font;
        std::optional<int> size;
    };
    static DefaultTextChange ReadDefaultTextChange(Data* sender, const QString& key, const QVariant& newValue);
    // Applies a change to one text widget's font.
    static void ApplyDefaultTextChange(QWidget* field, const DefaultTextChange& change);
    // Shows the question's text in the field, or empties it for a question not yet created;
    // no action follows.
    static void ShowQuestionText(UberEditField* field, const std::shared_ptr<Question>& question);
    // Gives the field the focus when its page is shown: a field on a hidden page takes none.
    static void FocusIfShown(QWidget* field);
    // Sets the size of a control's text (the caption size of buttons and small labels), in
    // Mac points, a pixel each, as every window lays out its captions.
    static void SetTextSize(QWidget* control, int points);
    // The hidden "Options..." button of a page, at its place.
    static UberBevelButton* NewOptionsButton(QWidget* parent, const QRect& place);
};
