#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;
class Question;
class UberEditField;
class UberEditListener;
namespace Globals {
enum class AnswerType : qint32;
}

// What the document window calls in its editor pane: the page of one question kind at a time,
// refreshed from the current question. The question editors implement it; the composition
// root gives each window the maker of their pane (DocWindowParts::makeEditorPane).
class EditorPaneInterface : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The kind of the page shown (None only before the pane opens).
    virtual Globals::AnswerType GetCurrentAnswerType() const = 0;
    // Shows the page of the kind; a kind without a page leaves the page as it is.
    virtual void SwitchToPanel(Globals::AnswerType type) = 0;
    // Refreshes the page shown from the question (null shows an empty question).
    virtual void UpdateUI(const std::shared_ptr<Question>& question) = 0;
    virtual void ShowHideExplanations(bool show) = 0;
    // Gives the main text field of the page shown the keyboard focus.
    virtual void ResetFocus() = 0;
    // When `from` is the question text of a page no longer shown, the question text of the page
    // shown takes the keys with from's caret and selection (the same question's text, its kind
    // changed); false otherwise.
    virtual bool CarryKeysFrom(const QWidget* from) = 0;
    // The left edge of the page panel inside the pane, in pane pixels.
    virtual int EditorPanelLeft() const = 0;
    // The text field of the page shown for a text item (0 the question text, then the
    // answer's texts as the page numbers them), or null.
    virtual UberEditField* GetFieldWithMinorIndex(int minorIndex) = 0;
    // For a text item held in a cell of the page's choice list (an option's text or
    // explanation), starts editing that cell and answers its editor; else null. A change of the
    // editor's text becomes an undoable change of the option, as typing does.
    virtual QLineEdit* GetCellEditorWithMinorIndex(int minorIndex) = 0;
    // The pane's format strip, which the question-text fields report focus and selection to;
    // null when the pane has none.
    virtual UberEditListener* GetFontStrip() = 0;

    // The window opens the pane once it holds its quiz, and closes it before it goes; the pane
    // opens and closes its own controls.
    virtual void Event_Open() = 0;
    virtual void Event_Close() = 0;

signals:
    // Raised at the end of the pane's menu update, for the window to name Undo and Redo.
    void EnableMenuItems();
};
