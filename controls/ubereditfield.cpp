#include "controls/ubereditfield.h"

#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "app/textfieldkeys.h"
#include "controls/controlswindow.h"
#include "controls/frameontop.h"
#include "controls/getmainwindow.h"
#include "controls/inputhold.h"
#include "controls/singlelinetext.h"
#include "controls/ubereditlistener.h"
#include "foundation/appservices.h"
#include "foundation/eventsuppressor.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "markup/xmltoolbox.h"
#include "undo/undostate.h"

#include <QAction>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace {

// The clipboard type of a styled selection: the HTML subset in UTF-8.
const QString kStyledTextMimeType = u"application/x-veltrane-html"_s;

// The key as the one-character text the owner's KeyDown receives; the caret and editing
// keys have the control codes of the classic keyboard. Empty for keys that type nothing and
// for Ctrl with a character key, a command key that is the menus' or the text area's.
QString KeyText(const QKeyEvent* event)
{
    int code = -1;
    switch (event->key()) {
    case Qt::Key_Left: code = 28; break;
    case Qt::Key_Right: code = 29; break;
    case Qt::Key_Up: code = 30; break;
    case Qt::Key_Down: code = 31; break;
    case Qt::Key_Delete: code = 127; break;
    case Qt::Key_Backspace: code = 8; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: code = 9; break;
    case Qt::Key_Return: code = 13; break;
    case Qt::Key_Enter: code = 3; break;
    case Qt::Key_Escape: code = 27; break;
    case Qt::Key_Home: code = 1; break;
    case Qt::Key_End: code = 4; break;
    case Qt::Key_PageUp: code = 11; break;
    case Qt::Key_PageDown: code = 12; break;
    default: break;
    }
    if (code >= 0)
        return QString(QChar(code));
    return event->modifiers().testFlag(Qt::ControlModifier) ? QString() : event->text();
}

// The caret keys and forward delete end the present editing run.
bool KeyEndsMerging(const QString& key)
{
    if (key.size() != 1)
        return false;
    const ushort code = key.at(0).unicode();
    return (code >= 28 && code <= 31) || code == 127;
}

EventSuppressor* Suppressor()
{
    return CoreApp().mEventSuppressor;
}

// Replaces the cursor's selection with the pasted runs, as one edit of the document; like
// pasted plain text, they leave out the characters that no document can hold.
void InsertStyledText(QTextCursor& cursor, const StyledText& text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (const StyleRun& run : text.Runs()) {
        const QTextCharFormat format = StyledText::FormatFromRun(run);
        const QStringList lines = XMLToolbox::WithoutNonXMLCharacters(run.mText).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(cursor.blockFormat(), format);
            if (!lines.at(i).isEmpty())
                cursor.insertText(lines.at(i), format);
        }
    }
    cursor.endEditBlock();
}

} // namespace

bool UberEditField::CanShow(const QString& text)
{
    if (text.size() > kLongestShownText)
        return false;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(u'\n'); ; end = text.indexOf(u'\n', start)) {
        const qsizetype length = (end < 0 ? text.size() : end) - start;
        if (length > kLongestShownParagraph)
            return false;
        if (end < 0)
            return true;
        start = end + 1;
    }
}

UberEditField::UberEditField(QWidget* parent)
    : QTextEdit(parent)
{
    new FrameOnTop(this, [this](QPainter& painter) { drawFrame(&painter); });
    // Undo is the window's, and pastes go through the menu commands.
    setUndoRedoEnabled(false);
    TextFieldKeys::GiveEditKeysToWindow(this);
    QFont textFont = font();
    // Runs name their font: the one the platform resolves when the application's names none.
    if (textFont.family().isEmpty())
        textFont.setFamily(QFontInfo(textFont).family());
    textFont.setPointSize(13);
    setFont(textFont);
    connect(document(), &QTextDocument::contentsChange, this, &UberEditField::DocumentContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &UberEditField::DocumentContentsChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &UberEditField::SelectionMoved);
    connect(this, &QTextEdit::selectionChanged, this, &UberEditField::SelectionMoved);

    MenuRouter& router = MenuRouter::Instance();
    router.AddMenuHandler(this, MenuLevel::Control, u"EditPaste"_s, [this] { return _EditPaste_Action(); });
    router.AddMenuHandler(this, MenuLevel::Control, u"EditPasteMatchStyle"_s,
                          [this] { return _EditPasteMatchStyle_Action(); });
    // The text area's own Cut, Copy and Select All, from the Edit menu as from their keys.
    router.AddMenuHandler(this, MenuLevel::Control, u"EditCut"_s, [this] {
        cut();
        return true;
    });
    router.AddMenuHandler(this, MenuLevel::Control, u"EditCopy"_s, [this] {
        copy();
        return true;
    });
    router.AddMenuHandler(this, MenuLevel::Control, u"EditSelectAll"_s, [this] {
        selectAll();
        return true;
    });
    router.SetEnableMenuItems(this, MenuLevel::Control, [this] {
        const bool selected = textCursor().hasSelection();
        MainMenuBar().Item(u"EditCut"_s)->setEnabled(selected && !isReadOnly());
        MainMenuBar().Item(u"EditCopy"_s)->setEnabled(selected);
    });
}

UberEditField::~UberEditField()
{
    // The document and the text area go after this part of the field: nothing of theirs may
    // reach the handlers above any more.
    document()->disconnect(this);
    disconnect(this, nullptr, this, nullptr);
}

ControlsWindow* UberEditField::MainWindow() const
{
    // A window being destroyed is no document window any more.
    return dynamic_cast<ControlsWindow*>(mMainWindow.data());
}

StyleRun UberEditField::DefaultStyleRun() const
{
    StyleRun run;
    if (ControlsWindow* window = MainWindow())
        run = window->GetDefaultStyleRun();
    // What the quiz leaves open is the field's own.
    if (run.mFont.isEmpty())
        run.mFont = font().family();
    if (run.mSize <= 0)
        run.mSize = float(font().pointSizeF());
    return run;
}

QString UberEditField::GetText(bool asHTML, bool absoluteSizes)
{
    if (mUnshownText)
        return UnshownTextAs(asHTML, absoluteSizes);
    if (!asHTML || !acceptRichText())
        return toPlainText();
    if (!mHTMLCache.valid || mHTMLCache.absoluteSizes != absoluteSizes) {
        mHTMLCache.html = StyledTextExtensions::ToHTML(StyledText::FromTextDocument(*document()), absoluteSizes);
        mHTMLCache.absoluteSizes = absoluteSizes;
        mHTMLCache.valid = true;
    }
    return mHTMLCache.html;
}

bool UberEditField::ShowsText(const QString& text, bool isHTML, bool absoluteSizes) const
{
    if (mUnshownText)
        return false;
    if (!acceptRichText())
        return !isHTML && toPlainText() == text;
    const auto holds = [&](const HTMLCache& kept) {
        return kept.valid && kept.absoluteSizes == absoluteSizes && kept.html == text;
    };
    return isHTML && (holds(mHTMLCache) || holds(mGivenHTML));
}

void UberEditField::SetText(const QString& text, bool isHTML, bool absoluteSizes)
{
    // A refresh that brings back the text shown (after marking the answer, say) leaves the
    // caret and the selection where the teacher put them.
    if (ShowsText(text, isHTML, absoluteSizes))
        return;
    ++mMuted;
    if (mUnshownText) {
        setReadOnly(mUnshownText->wasReadOnly);
        mUnshownText.reset();
    }
    // The HTML is never shorter than its text, so most texts need no look at their paragraphs.
    const bool mayBeTooLong = text.size() > kLongestShownParagraph;
    if (acceptRichText() && isHTML) {
        StyledText styled = StyledTextExtensions::HTMLToStyledText(text, absoluteSizes, DefaultStyleRun());
        if (mayBeTooLong && !CanShow(styled.Text())) {
            KeepUnshownText(text, isHTML, absoluteSizes);
        } else {
            styled.ToTextDocument(*document());
            moveCursor(QTextCursor::Start);
            mGivenHTML = {true, absoluteSizes, text};
        }
    } else {
        const QString plain = isHTML ? StyledTextExtensions::HTMLToPlainText(text) : text;
        // The text area gives a plain text the style at its caret: a style typed in the text shown
        // before would come along into this one (a new question's, say).
        QTextCursor caret = textCursor();
        caret.clearSelection();
        caret.setCharFormat(QTextCharFormat());
        setTextCursor(caret);
        if (mayBeTooLong && !CanShow(plain))
            KeepUnshownText(text, isHTML, absoluteSizes);
        else
            setPlainText(plain);
    }
    --mMuted;
    Event_TextChange();
    FlushSelChange();
}

void UberEditField::KeepUnshownText(const QString& text, bool isHTML, bool absoluteSizes)
{
    mUnshownText = UnshownText{text, isHTML, absoluteSizes, isReadOnly()};
    setPlainText(u"This text is too long to be shown and edited here (%L1 characters). It is kept as it is "
                 "and saved unchanged."_s.arg(text.size()));
    setReadOnly(true);
}

QString UberEditField::UnshownTextAs(bool asHTML, bool absoluteSizes) const
{
    const UnshownText& kept = *mUnshownText;
    if (!asHTML || !acceptRichText())
        return kept.isHTML ? StyledTextExtensions::HTMLToPlainText(kept.text) : kept.text;
    if (!kept.isHTML) {
        StyledText styled;
        StyleRun run = DefaultStyleRun();
        run.mText = kept.text;
        styled.AppendStyleRun(run);
        return StyledTextExtensions::ToHTML(styled, absoluteSizes);
    }
    return kept.absoluteSizes == absoluteSizes
        ? kept.text
        : StyledTextExtensions::ToHTMLWithRelativeOrAbsoluteSize(kept.text, absoluteSizes);
}

void UberEditField::SetTextNoTextChange(const QString& text, bool isHTML, bool absoluteSizes)
{
    EventSuppressor* suppressor = Suppressor();
    if (suppressor)
        suppressor->Suppress(this);
    SetText(text, isHTML, absoluteSizes);
    if (suppressor)
        suppressor->Unsuppress(this);
}

void UberEditField::StateHasChanged()
{
    EventSuppressor* suppressor = Suppressor();
    if (suppressor && suppressor->AreEventsSuppressed(this))
        return;
    // A field the window does not show (a page kept for another kind, an explanation hidden)
    // holds no text of the question shown: nothing done to it is an edit of that question.
    if (!isVisibleTo(window()))
        return;
    RaiseNotifyStateChanged();
}

void UberEditField::AddListener(UberEditListener* listener)
{
    mUberEditListenerList.push_back(listener);
}

void UberEditField::RemoveListener(UberEditListener* listener)
{
    for (auto it = mUberEditListenerList.begin(); it != mUberEditListenerList.end(); ++it) {
        if (*it == listener) {
            mUberEditListenerList.erase(it);
            return;
        }
    }
}

bool UberEditField::HandlePasteMultiMedia()
{
    ControlsWindow* window = MainWindow();
    if (!window || !window->PasteMultiMediaAvailable())
        return false;
    window->PasteMultiMedia();
    return true;
}

bool UberEditField::_EditPaste_Action()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (clipboard && clipboard->hasText()) {
        paste();
        return false;
    }
    return RaiseHandlePaste();
}

bool UberEditField::_EditPasteMatchStyle_Action()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (clipboard && clipboard->hasText()) {
        insertPlainText(InsertablePlainText(clipboard->text()));
        return true;
    }
    return RaiseHandlePaste();
}

int UberEditField::LineCount() const
{
    return int(toPlainText().count(u'\n')) + 1;
}

QString UberEditField::LineText(int index) const
{
    const QStringList lines = toPlainText().split(u'\n');
    return index >= 1 && index <= lines.size() ? lines.at(index - 1) : QString();
}

int UberEditField::DrawHeight() const
{
    return qRound(LineCount() * font().pointSizeF() * 2.5);
}

void UberEditField::ShowWordContext(const QString& word, int position)
{
    // The nearest tab page that holds the field; other stacks of pages are passed by.
    for (QWidget* page = this; page && !page->isWindow(); page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0) {
            if (tabs->currentWidget() != page)
                tabs->setCurrentWidget(page);
            break;
        }
    }
    Select(position - int(word.size()) - 1, int(word.size()));
    // In an inactive window the focus moves without telling the field.
    setFocus(Qt::OtherFocusReason);
    UpdateSelectionDrawing();
}

void UberEditField::RaiseOpen()
{
    emit Open();
}

void UberEditField::RaiseNotifyStateChanged()
{
    emit NotifyStateChanged();
}

bool UberEditField::RaiseHandlePaste()
{
    bool handled = false;
    emit HandlePaste(&handled);
    return handled;
}

bool UberEditField::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange) // runs without a font of their own take the field's
        mHTMLCache.valid = mGivenHTML.valid = false;
    // A dialog or box that blocks the window takes the keys from the field: typing before it and
    // after it are two undo steps. Another window in front only borrows them (focusOutEvent).
    // Typing held in a save's wait was given before the box, though it arrives after it.
    if (event->type() == QEvent::WindowBlocked && mHasFocus && !InputHold::IsHolding())
        EndUndoMerging();
    return QTextEdit::event(event);
}

void UberEditField::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void UberEditField::Event_Open()
{
    // A field that is a window of its own lies in no document window.
    if (!isWindow())
        mMainWindow = dynamic_cast<QWidget*>(GetMainWindow(this));
    RaiseOpen();
}

void UberEditField::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyText(event);
    if (!key.isEmpty() && Event_KeyDown(key)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool UberEditField::Event_KeyDown(const QString& key)
{
    if (KeyEndsMerging(key))
        EndUndoMerging();
    bool handled = false;
    emit KeyDown(key, &handled);
    return handled;
}

void UberEditField::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (Event_MouseDown(at.x(), at.y())) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

bool UberEditField::Event_MouseDown(int x, int y)
{
    EndUndoMerging();
    bool handled = false;
    emit MouseDown(x, y, &handled);
    return handled;
}

void UberEditField::EndUndoMerging()
{
    if (ControlsWindow* window = MainWindow())
        window->GetUndoState()->LastActionNoMoreCombines();
}

void UberEditField::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    UpdateSelectionDrawing();
    // Coming back from a deactivated window or a menu is no new focus; but the listeners hear
    // of the window's return, so that the one Fonts window follows the document in front.
    if (!mHasFocus) {
        mHasFocus = true;
        Event_GotFocus();
    } else if (event->reason() == Qt::ActiveWindowFocusReason) {
        TellListenersGotFocus();
    }
}

void UberEditField::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    UpdateSelectionDrawing();
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // The window or a menu took the keyboard for a while: the field keeps its focus
        // within its window, its listeners stay linked and typing still merges.
        return;
    default:
        break;
    }
    if (mHasFocus) {
        mHasFocus = false;
        Event_LostFocus();
    }
}

void UberEditField::hideEvent(QHideEvent* event)
{
    QTextEdit::hideEvent(event);
    // Hidden while its window is inactive (or a pop-up has the keyboard), the field hears of
    // no focus change, yet it no longer has its window's focus: its next focus is a new one.
    if (mHasFocus && !event->spontaneous() && !hasFocus()) {
        mHasFocus = false;
        Event_LostFocus();
    }
}

void UberEditField::Event_GotFocus()
{
    TellListenersGotFocus();
    emit GotFocus();
}

void UberEditField::TellListenersGotFocus()
{
    const std::vector<UberEditListener*> listeners = mUberEditListenerList;
    for (UberEditListener* listener : listeners)
        listener->EditGotFocus(this);
}

void UberEditField::Event_LostFocus()
{
    const std::vector<UberEditListener*> listeners = mUberEditListenerList;
    for (UberEditListener* listener : listeners)
        listener->EditLostFocus(this);
    EndUndoMerging();
    emit LostFocus();
}

void UberEditField::Event_TextChange()
{
    StateHasChanged();
    if (ControlsWindow* window = MainWindow())
        window->SpellingTextChanged();
}

void UberEditField::Event_SelChange()
{
    SetPreviousSelection(SelStart(), SelLength());
    const std::vector<UberEditListener*> listeners = mUberEditListenerList;
    for (UberEditListener* listener : listeners)
        listener->EditSelChange(this);
    emit SelChange();
}

void UberEditField::DocumentContentsChange()
{
    mEditPending = true;
    mHTMLCache.valid = mGivenHTML.valid = false;
}

void UberEditField::DocumentContentsChanged()
{
    mEditPending = false;
    mHTMLCache.valid = mGivenHTML.valid = false;
    if (mMuted > 0)
        return;
    Event_TextChange();
    FlushSelChange();
}

void UberEditField::SelectionMoved()
{
    mSelChangePending = true;
    if (!mEditPending && mMuted == 0)
        FlushSelChange();
}

void UberEditField::FlushSelChange()
{
    if (!mSelChangePending)
        return;
    mSelChangePending = false;
    const int start = SelStart();
    const int length = SelLength();
    if (start == mLastSelStart && length == mLastSelLength)
        return;
    mLastSelStart = start;
    mLastSelLength = length;
    Event_SelChange();
}

QMimeData* UberEditField::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    const QTextDocumentFragment selection = textCursor().selection();
    data->setText(selection.toPlainText());
    if (acceptRichText()) {
        QTextDocument copy;
        copy.setDefaultFont(document()->defaultFont());
        QTextCursor(&copy).insertFragment(selection);
        const QString html = StyledTextExtensions::ToHTML(StyledText::FromTextDocument(copy), true);
        data->setData(kStyledTextMimeType, html.toUtf8());
    }
    return data;
}

bool UberEditField::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() || (acceptRichText() && source->hasFormat(kStyledTextMimeType));
}

void UberEditField::insertFromMimeData(const QMimeData* source)
{
    if (acceptRichText() && source->hasFormat(kStyledTextMimeType)) {
        const QString html = QString::fromUtf8(source->data(kStyledTextMimeType));
        QTextCursor cursor = textCursor();
        InsertStyledText(cursor, StyledTextExtensions::HTMLToStyledText(html, true, DefaultStyleRun()));
        setTextCursor(cursor);
        ensureCursorVisible();
    } else if (source->hasText()) {
        insertPlainText(InsertablePlainText(source->text()));
    }
}

QString UberEditField::InsertablePlainText(const QString& text) const
{
    const QString insertable = XMLToolbox::WithoutNonXMLCharacters(text);
    return mSingleLine ? SingleLineText(insertable) : insertable;
}
