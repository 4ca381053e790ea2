#pragma once

#include "controls/uberstylerun.h"
#include "model/clozeblankfield.h"
#include "undo/actioneditfield.h"

#include <QBrush>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTextEdit>

#include <array>
#include <optional>
#include <vector>

class ControlsWindow;
class QTextCharFormat;
class UberEditListener;

// The application's styled text area: question texts in and out as the HTML subset (through
// markup's converters only), one change notification per change, muted while the interface
// is refreshed, the end of undo merging on caret keys, mouse presses and lost focus, the two
// paste commands of the Edit menu, listeners of focus and selection, selection styles and
// word selection.
//
// Qt's own undo is off: Ctrl+Z, Ctrl+Shift+Z, Ctrl+V and Paste and Match Style reach the menu
// commands. The field is "styled" while it accepts rich text (acceptRichText()).
// Positions and lengths are 0-based characters of the plain text. GUI thread only.
//
// The field finds its document window when it is first shown (its Open); before that it
// knows no window. It never owns its window or its listeners.
class UberEditField : public QTextEdit, public ActionEditField, public ClozeBlankField
{
    Q_OBJECT

public:
    explicit UberEditField(QWidget* parent = nullptr);
    ~UberEditField() override;

    // Text and HTML. absoluteSizes: font sizes in points, else the relative sizes 1 to 7.
    QString GetText(bool asHTML, bool absoluteSizes) override;
    // A text with a paragraph or a whole longer than the text area can lay out in a few seconds
    // is not shown: the field shows a notice, takes no typing, and gives the text back as it was
    // given until the next SetText.
    void SetText(const QString& text, bool isHTML, bool absoluteSizes);
    static constexpr qsizetype kLongestShownParagraph = 1 << 18;  // characters
    static constexpr qsizetype kLongestShownText = 1 << 23;       // characters
    // Whether a field shows the plain text: the text area could lay it out in a few seconds.
    // Its layout and its spelling marks cost about as much as the text is long, but a paragraph
    // is laid out whole at every change, so a long one costs the length squared while typing.
    static bool CanShow(const QString& text);
    // Whether the field holds a text too long to show. Its notice takes no typing and no style.
    bool IsKeepingUnshownText() const { return mUnshownText.has_value(); }
    // SetText without NotifyStateChanged; a spelling check in the window is still told.
    void SetTextNoTextChange(const QString& text, bool isHTML, bool absoluteSizes);
    // Raises NotifyStateChanged unless the event suppressor mutes the field or what holds it, or
    // the field is hidden in its window.
    void StateHasChanged();

    // Listeners are told in the order added; one added twice is told twice. Not owned.
    void AddListener(UberEditListener* listener);
    void RemoveListener(UberEditListener* listener);

    // Asks the window to paste the clipboard as the current question's media: true when it
    // had media to take. Meant as the answer of an owner's HandlePaste.
    bool HandlePasteMultiMedia();
    // The Edit menu's Paste and Paste and Match Style, bound to the field when it is made.
    // Paste with text on the clipboard pastes it through the text area's own paste and
    // answers false; without text both answer what the owner's HandlePaste answers.
    bool _EditPaste_Action();
    bool _EditPasteMatchStyle_Action();

    // Lines of the plain text, split at the line ends (a wrapped line is one line).
    int LineCount() const;
    // Line number index, counted from 1; empty past the last line.
    QString LineText(int index) const;
    // LineCount x text size x 2.5, in whole pixels.
    int DrawHeight() const;
    // Selects the word that ends before the 1-based position, showing the tab page that holds
    // the field first, and gives the field the focus.
    void ShowWordContext(const QString& word, int position);

    // The selection.
    int SelStart() override;
    int SelLength() override;
    void SetSelStart(int start) override;
    void SetSelLength(int length) override;
    // A hidden field (an explanation while explanations are hidden) asks its owner to show it
    // (ShowWanted); one still hidden leaves the keys where they are.
    void TakeFocus() override;
    // True while a style setter or SetSelText notifies its change.
    bool TellsAChangeNotTyped() override { return mTellingChangeNotTyped; }
    QString SelText() const;
    // Records the new selection in the history, then selects it.
    void SetSelection(int start, int length);
    // The newest recorded selection (the one before the latest change).
    int GetPreviousSelStart() override;
    int GetPreviousSelLength() override;

    // Selection styles. Each setter changes the selection (an empty selection: the next typed
    // text) and then notifies once. A mixed selection is bold, italic or underlined only when
    // all of it is; its font, size and colour are its first character's.
    UberStyleRun GetEditStyle() const;
    void SetSelBold(bool on);
    void SetSelItalic(bool on);
    void SetSelUnderline(bool on) override;
    void SetSelSize(int points);
    void SetSelColor(const QColor& color);
    void SetSelFont(const QString& fontName);
    // 1 left, 2 centre, 3 right; anything else the natural alignment.
    void SetSelAlignment(int alignment);
    // Not bold, italic or underlined, black; font and size kept.
    void SetSelPlain();
    // The run's six attributes; an empty font name or a size of 0 leaves those alone.
    void SetSelStyle(const StyleRun& run);
    StyleRun GetSelStyle() const;
    bool SelUnderline() const override;
    // An empty font name or size 0 in the run matches any font or size.
    bool DoesSelHaveStyle(const StyleRun& run) const;
    // Gives the selected text the style of the character next to it (before it, or after it
    // at the start of the text; the default run when the selection is the whole text).
    void RemoveUniqueSelStyling();
    // Selects the word around the caret when the caret has a word character on both sides.
    void SelectCurrentWord();
    // One of the 32 printable ASCII characters that are neither letters, digits nor space.
    static bool IsCharPunctuation(const QString& c);
    // Space, tab, line feed or carriage return.
    static bool IsCharWhiteSpace(const QString& c);
    // Replaces the selected text in the style it had, leaves the caret after it and notifies once.
    void SetSelText(const QString& text);

    // A single-line field takes pasted and dropped text as one line.
    void SetSingleLine(bool singleLine) { mSingleLine = singleLine; }
    // Hides the selection while another control of the window has the focus. It stays drawn
    // while only the window is inactive, as while a spelling check presents a word in the field.
    void HideSelectionWithoutFocus();

    // Free storage for the field's owner; the field never reads them.
    int mIntStorage = 0;
    QString mStringStorage;

signals:
    // Events to the owner. Those with a result start with *handled false; a slot that takes
    // the event sets it true.
    void MouseDown(int x, int y, bool* handled);
    void NotifyStateChanged();
    void KeyDown(const QString& key, bool* handled);
    void SelChange();
    void GotFocus();
    void LostFocus();
    void ShowWanted();
    void Open();
    void HandlePaste(bool* handled);

protected:
    // The field's document window, or null (outside one, or before the field opened).
    ControlsWindow* MainWindow() const;

    // Raise the owner's events; a subclass that handles one of them overrides it.
    virtual void RaiseOpen();
    virtual void RaiseNotifyStateChanged();
    virtual bool RaiseHandlePaste();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The clipboard carries the HTML subset under a private type beside the plain text;
    // a paste reads that type through markup's converter, anything else as plain text.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Event_Open();
    void Event_TextChange();
    void Event_SelChange();
    bool Event_KeyDown(const QString& key);
    bool Event_MouseDown(int x, int y);
    void Event_GotFocus();
    void TellListenersGotFocus();
    void Event_LostFocus();
    void EndUndoMerging();

    // Document signals: a selection change that comes with an edit is handled after the
    // edit's text change, so that the change reads the selection from before it.
    void DocumentContentsChange();
    void DocumentContentsChanged();
    void SelectionMoved();
    void FlushSelChange();

    void SetPreviousSelection(int start, int length);
    void Select(int start, int length);
    int TextLength() const;
    // Applies a character format to the selection without notifying, then notifies once.
    void ApplyToSelection(const QTextCharFormat& format);
    // Notifies once of a change made on the selection by a command, not typed.
    void TellChangeNotTyped();
    StyleRun RunFromFormat(const QTextCharFormat& format) const;
    // The run that HTML text starts from: the window's default run, completed by the field.
    StyleRun DefaultStyleRun() const;
    // Whether the field shows that text already (HTML compared with what it was given or gave).
    bool ShowsText(const QString& text, bool isHTML, bool absoluteSizes) const;
    // Shows the notice in place of a text too long to show, and keeps the text.
    void KeepUnshownText(const QString& text, bool isHTML, bool absoluteSizes);
    QString UnshownTextAs(bool asHTML, bool absoluteSizes) const;
    StyleRun StyleAtInsertionPoint(int position) const;
    // Pasted plain text as the field takes it in: without the characters that no document can
    // hold, and one line in a single-line field.
    QString InsertablePlainText(const QString& text) const;
    // Draws or hides the selection of a field that hides it without focus.
    void UpdateSelectionDrawing();

    std::array<int, 2> mPreviousSelStart{0, 0};
    std::array<int, 2> mPreviousSelLength{0, 0};
    QPointer<QWidget> mMainWindow; // the window found at Open, as a widget
    std::vector<UberEditListener*> mUberEditListenerList;

    // The text as HTML, kept until the document or the field's font changes: a change is
    // read more than once (by its action, and again when the action merges).
    struct HTMLCache
    {
        bool valid = false;
        bool absoluteSizes = false;
        QString html;
    } mHTMLCache;
    // The HTML last given to SetText, kept as long as mHTMLCache would be: a refresh that gives
    // it again finds the field showing it.
    HTMLCache mGivenHTML;

    // A text given to SetText that is too long to show, as it was given.
    struct UnshownText
    {
        QString text;
        bool isHTML = false;
        bool absoluteSizes = false;
        bool wasReadOnly = false;
    };
    std::optional<UnshownText> mUnshownText;

    // The selection's colours in an inactive window, kept while the field hides its selection
    // without focus.
    struct SelectionColors
    {
        QBrush highlight;
        QBrush highlightedText;
    };
    std::optional<SelectionColors> mShownSelection;

    bool mOpened = false;
    bool mSingleLine = false;
    bool mHasFocus = false;     // as the field's owner and listeners know it
    int mMuted = 0;             // depth of own edits whose text changes are reported by hand
    bool mTellingChangeNotTyped = false;
    bool mEditPending = false;  // between a document edit and its text change
    bool mSelChangePending = false;
    int mLastSelStart = 0;
    int mLastSelLength = 0;
};
