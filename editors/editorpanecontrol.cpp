/*
 * Keeps three numberings in step, the pop-up's rows, the stacked pages and the question kinds,
 * through maps filled in Event_Open. A switch of kind sets the pop-up's current row, whose signal
 * runs EditorSwitcher_Change; whether events of the pop-up are suppressed at that moment decides
 * between a mere refresh and an undoable change of the question. ShowPage then turns the stack,
 * and EditorPanel_Change settles the keyboard focus. Until Event_Open has run, the maps and the
 * page list are empty, so there is no current editor and calls meant for it do nothing.
 */
#include "editors/editorpanecontrol.h"

#include "app/menurouter.h"
#include "app/menuaccessors.h"
#include "controls/anchoring.h"
#include "controls/formatstripinterface.h"
#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorhost.h"
#include "editors/clozeeditor.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/shortanswereditor.h"
#include "editors/texteditor.h"
#include "editors/truefalseeditor.h"
#include "foundation/appservices.h"
#include "foundation/eventsuppressor.h"
#include "foundation/filetype.h"
#include "undo/changeanswertypeaction.h"
#include "undo/undostate.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// The question's text is the field with index 0 on a page. Null for a null page or a page that
// gives no such field, so callers test the result.
UberEditField* QuestionTextOf(QuestionEditor* page)
{
    return page ? page->GetFieldWithMinorIndex(0) : nullptr;
}

// The field takes the keys with the selection from anchor to position, kept inside its text.
void GiveKeysAt(UberEditField* field, int anchor, int position)
{
    QTextCursor caret(field->document());
    // Qt counts the closing paragraph mark as a character, so the last caret position is one less:
    // "abc" counts 4 and ends at 3, an empty text counts 1 and ends at 0. The clamp matters
    // because the positions may come from another field with a longer text, and Qt does not move a
    // cursor to a position out of range.
    const int end = field->document()->characterCount() - 1;
    // The anchor is set first and the position second with KeepAnchor, so a selection made
    // backwards stays backwards.
    caret.setPosition(std::clamp(anchor, 0, end));
    caret.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    field->setTextCursor(caret);
    field->setFocus(Qt::OtherFocusReason);
}

} // namespace

// The strip must not be null: CreateControls uses it at once, and setParent there hands its
// ownership to the pane.
EditorPaneControl::EditorPaneControl(QWidget* parent, FormatStripInterface* formatStrip)
    : EditorPaneInterface(parent)
    , mFontPane(formatStrip)
{
    resize(340, 336);
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
    AddMenuHandlers();
}

void EditorPaneControl::CreateControls()
{
    Anchoring& anchoring = Anchoring::Of(this);
    using E = Anchoring::Edge;
    const Anchoring::Edges allSides = E::Left | E::Top | E::Right | E::Bottom;

    mEditorSwitcher = new QComboBox(this);
    mEditorSwitcher->setGeometry(20, 14, 150, 20);
    mEditorSwitcher->setToolTip(u"Select Question Type"_s);
    anchoring.Lock(mEditorSwitcher, E::Left | E::Top);
    // Connected while the pop-up has no rows yet, so the handler also runs for rows Qt selects by
    // itself during filling; it ignores a row that leads to no page.
    connect(mEditorSwitcher, &QComboBox::currentIndexChanged, this, [this] { EditorSwitcher_Change(); });

    mDisplayGroupBox = new QGroupBox(this);
    mDisplayGroupBox->setGeometry(20, 46, 300, 270);
    anchoring.Lock(mDisplayGroupBox, allSides);

    // The pages fill the group box's frame.
    mEditorPanel = new QStackedWidget(mDisplayGroupBox);
    mEditorPanel->setGeometry(0, 0, 300, 270);
    Anchoring::Of(mDisplayGroupBox).Lock(mEditorPanel, allSides);

    mMultipleChoiceEditorPane = new MultipleChoiceEditor(mEditorPanel);
    mFillInBlankEditorPane = new ClozeEditor(mEditorPanel);
    mShortAnswerEditorPane = new ShortAnswerEditor(mEditorPanel);
    mTrueFalseEditorPane = new TrueFalseEditor(mEditorPanel);
    mClozeEditorPane = new ClozeEditor(mEditorPanel);
    mEssayEditorPane = new TextEditor(mEditorPanel);
    mTextEditorPane = new TextEditor(mEditorPanel);
    // The order of this list gives the pages their numbers, 0 to 6. Event_Open,
    // PopulateQuestionEditorsArray, Event_EnableMenuItems and _EditToggleCorrectAnswer_Action use
    // those numbers as literals, so a page moved or inserted here must be changed there as well.
    for (QuestionEditor* page : std::initializer_list<QuestionEditor*>{
             mMultipleChoiceEditorPane, mFillInBlankEditorPane, mShortAnswerEditorPane, mTrueFalseEditorPane,
             mClozeEditorPane, mEssayEditorPane, mTextEditorPane})
        mEditorPanel->addWidget(page);
    mEditorPanel->setCurrentIndex(0);
    // Connected after page 0 was selected, so building the pane moves no focus.
    connect(mEditorPanel, &QStackedWidget::currentChanged, this, [this] { EditorPanel_Change(); });
    // These connections must be in place before Event_Open opens the pages, or the two text pages
    // would miss the setup that tells them apart.
    connect(mEssayEditorPane, &QuestionEditor::Open, this, [this] { EssayEditorPane_Open(); });
    connect(mTextEditorPane, &QuestionEditor::Open, this, [this] { TextEditorPane_Open(); });

    // On no page, so it stays over every page.
    mFontPane->setParent(this);
    mFontPane->setGeometry(182, 14, 138, 22);
    anchoring.Lock(mFontPane, E::Top | E::Right);
    mFontPane->AddMenuHandlers();

    setTabOrder(mEditorSwitcher, mDisplayGroupBox);
    setTabOrder(mDisplayGroupBox, mFontPane);
}

void EditorPaneControl::AddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    // The stored lambda outlives this call, so it copies the member pointer and does not refer to
    // the parameter.
    auto bind = [&](const QString& name, bool (EditorPaneControl::*handler)()) {
        router.AddMenuHandler(this, MenuLevel::Container, name, [this, handler] { return (this->*handler)(); });
    };
    bind(u"ConvertToMultipleChoice"_s, &EditorPaneControl::_ConvertToMultipleChoice_Action);
    bind(u"ConvertToShortAnswer"_s, &EditorPaneControl::_ConvertToShortAnswer_Action);
    bind(u"ConvertToCloze"_s, &EditorPaneControl::_ConvertToCloze_Action);
    bind(u"ConvertToTitleText"_s, &EditorPaneControl::_ConvertToTitleText_Action);
    bind(u"ConvertToFillInBlank"_s, &EditorPaneControl::_ConvertToFillInBlank_Action);
    bind(u"ConvertToTrueFalse"_s, &EditorPaneControl::_ConvertToTrueFalse_Action);
    bind(u"EditToggleCorrectAnswer"_s, &EditorPaneControl::_EditToggleCorrectAnswer_Action);
    bind(u"ConvertToEssay"_s, &EditorPaneControl::_ConvertToEssay_Action);
    router.SetEnableMenuItems(this, MenuLevel::Container, [this] { Event_EnableMenuItems(); });
}

void EditorPaneControl::Event_Open()
{
    // A repeated call while the pane is open would add the rows a second time.
    if (mOpened)
        return;
    mOpened = true;
    // The pages and the strip open before their container.
    for (int page = 0; page < mEditorPanel->count(); ++page)
        static_cast<QuestionEditor*>(mEditorPanel->widget(page))->Event_Open();
    mFontPane->Event_Open();

    // Lasts to the end of the method. The selection of the first row below therefore only shows
    // its page and records no action, and since a suppressed page change may leave the focus
    // alone, ResetFocus is called explicitly.
    ScopedEventSuppression suppressRows(mEditorSwitcher);
    CorrelateUIandAnsTypeIndexes(u"Multiple Choice"_s, 0, AnswerType::Multiple);
    CorrelateUIandAnsTypeIndexes(u"Fill in the Blanks"_s, 1, AnswerType::FillIn);
    CorrelateUIandAnsTypeIndexes(u"Short Answer"_s, 2, AnswerType::Short);
    CorrelateUIandAnsTypeIndexes(u"True or False"_s, 3, AnswerType::TrueFalse);
    CorrelateUIandAnsTypeIndexes(u"Cloze"_s, 4, AnswerType::Cloze);
    CorrelateUIandAnsTypeIndexes(u"Essay"_s, 5, AnswerType::Essay);
    // Must come before a row is selected, because the page's focus handling looks the editor up in
    // this list.
    PopulateQuestionEditorsArray();
    // The separator takes a row of its own, so rows and pages part here: the kinds above hold rows
    // 0 to 5, the separator is row 6, and the title kind gets row 7 for page 6. This is why rows
    // are translated through the maps and not used as page numbers.
    mEditorSwitcher->insertSeparator(mEditorSwitcher->count());
    CorrelateUIandAnsTypeIndexes(u"Title / Text"_s, 6, AnswerType::TitleText);
    // Qt selected the first row as it was added, before it led to a page; selecting it now
    // shows page 0, whose question text takes the focus of the new window.
    mEditorSwitcher->setCurrentIndex(-1);
    mEditorSwitcher->setCurrentIndex(0);
    ResetFocus();
    setAcceptDrops(true);
}

void EditorPaneControl::Event_Close()
{
    if (!mOpened)
        return;
    mOpened = false;
    for (int page = 0; page < mEditorPanel->count(); ++page)
        static_cast<QuestionEditor*>(mEditorPanel->widget(page))->Event_Close();
    mFontPane->Event_Close();
}

void EditorPaneControl::CorrelateUIandAnsTypeIndexes(const QString& rowText, int page, AnswerType type)
{
    // Adding the very first row makes Qt select it and emit the change before the maps below know
    // it, so EditorSwitcher_Change finds no page and returns.
    mEditorSwitcher->addItem(rowText);
    const int row = mEditorSwitcher->count() - 1;
    mPopupIdx2PanelIdx.insert(row, page);
    mPanelIdx2AnsType.insert(page, type);
    mAnsType2PopupIdx.insert(type, row);
}

// Indexed by page number, in whatever order the lines stand; each number must match the page's
// place in the stack.
void EditorPaneControl::PopulateQuestionEditorsArray()
{
    mQuestionEditors = QList<QuestionEditor*>(mEditorPanel->count(), nullptr);
    mQuestionEditors[0] = mMultipleChoiceEditorPane;
    mQuestionEditors[3] = mTrueFalseEditorPane;
    mQuestionEditors[2] = mShortAnswerEditorPane;
    mQuestionEditors[1] = mFillInBlankEditorPane;
    mQuestionEditors[4] = mClozeEditorPane;
    mQuestionEditors[5] = mEssayEditorPane;
    mQuestionEditors[6] = mTextEditorPane;
}

QuestionEditor* EditorPaneControl::GetQuestionEditor() const
{
    const int page = mEditorPanel->currentIndex();
    // The list is empty before Event_Open, so the range test gives null then, although the stack
    // already shows a page.
    return page >= 0 && page < mQuestionEditors.size() ? mQuestionEditors[page] : nullptr;
}

void EditorPaneControl::SwitchToPanel(AnswerType type)
{
    // A kind without a row, such as None, leaves the pane as it is.
    const auto it = mAnsType2PopupIdx.constFind(type);
    if (it != mAnsType2PopupIdx.constEnd())
        SwitchToPopupIndex(*it);
}

// Rows out of range and the row already shown are ignored, so a refresh to the same kind touches
// neither page nor focus. The suppression does not stop the handler: it runs inside
// setCurrentIndex, sees the suppression and takes its refresh branch.
void EditorPaneControl::SwitchToPopupIndex(int row)
{
    if (row < 0 || row >= mEditorSwitcher->count() || row == mEditorSwitcher->currentIndex())
        return;
    ScopedEventSuppression suppress(mEditorSwitcher);
    mEditorSwitcher->setCurrentIndex(row);
}

// Three ways lead to ShowPage: a refresh and a pane without a window only show the page, while a
// pick in a window first changes the current question, if there is one. The separator and the
// empty selection, row -1, have no page and end here.
void EditorPaneControl::EditorSwitcher_Change()
{
    const auto it = mPopupIdx2PanelIdx.constFind(mEditorSwitcher->currentIndex());
    if (it == mPopupIdx2PanelIdx.constEnd())
        return;
    const int page = *it;
    if (CoreApp().mEventSuppressor->AreEventsSuppressed(mEditorSwitcher)) {
        ShowPage(page);
        return;
    }
    EditorHost* window = GetEditorHost(this);
    if (!window) {
        ShowPage(page);
        return;
    }
    // Question, field and focus are read before the action and the page switch, since afterwards
    // the current page is the new one and Qt has moved the focus off the hidden field.
    std::shared_ptr<Question> question = window->GetCurrentQuestion();
    UberEditField* text = QuestionTextOf(GetQuestionEditor());
    // Qualified because the local variable window hides the method of that name.
    const bool fromText = text && QWidget::window()->focusWidget() == text;
    // At the position of a new question there is nothing to change, so the pick only chooses the
    // page.
    if (question && mPanelIdx2AnsType.contains(page))
        window->GetUndoState()->DoAction(std::make_unique<ChangeAnswerTypeAction>(
            window->GetActionWindow(), question, mPanelIdx2AnsType.value(page)));
    ShowPage(page);
    window->UpdateDataViews();
    // The question's text on the new page takes the keys: where the teacher's caret was, or at
    // its end when the teacher was elsewhere (the pop-up itself, an option the page lacks). Left
    // in the pop-up, letters would pick kinds; at the text's start they would go before it.
    UberEditField* shown = QuestionTextOf(GetQuestionEditor());
    // The old caret is carried over only when the keys were in the old text; when they were not,
    // or CarryKeysFrom refuses, the caret goes to the end. Without a question the focus stays
    // where the page change put it.
    if (question && shown && !(fromText && CarryKeysFrom(text))) {
        const int end = shown->document()->characterCount() - 1;
        GiveKeysAt(shown, end, end);
    }
}

void EditorPaneControl::ShowPage(int page)
{
    // Qt's stack is silent when it already shows the page, as it does page 0 from its making;
    // the page shown by a pick still takes the focus.
    if (mEditorPanel->currentIndex() == page)
        EditorPanel_Change();
    else
        mEditorPanel->setCurrentIndex(page);
}

void EditorPaneControl::EditorPanel_Change()
{
    const EventSuppressor& suppressor = *CoreApp().mEventSuppressor;
    if (suppressor.AreEventsSuppressed(mEditorPanel))
        return;
    // A refresh leaves the keys where the teacher put them (the question list after a paste).
    // Keys that Qt moved here from the page it hid are the exception: Qt gives them to the page's
    // last focused control, a radio button or pop-up perhaps, so the question text takes them.
    if (suppressor.AreEventsSuppressed(mEditorSwitcher)) {
        // With no focus widget, or one outside the page now shown, the keys were not moved here by
        // Qt and are left alone.
        const QWidget* focus = window()->focusWidget();
        if (!focus || !mEditorPanel->currentWidget()->isAncestorOf(focus))
            return;
    }
    ResetFocus();
}

AnswerType EditorPaneControl::GetCurrentAnswerType() const
{
    // A page not yet in the map, as before Event_Open, gives None.
    return mPanelIdx2AnsType.value(mEditorPanel->currentIndex(), AnswerType::None);
}

void EditorPaneControl::UpdateUI(const std::shared_ptr<Question>& question)
{
    if (QuestionEditor* editor = GetQuestionEditor())
        editor->UpdateUI(question);
}

void EditorPaneControl::ResetFocus()
{
    if (QuestionEditor* editor = GetQuestionEditor())
        editor->ResetFocus();
}

// Gives the shown question text the caret and selection of another page's question text. It
// answers false, and moves nothing, when from is null, is the shown field itself or is no page's
// question text; the caller must then place the keys. All pages are searched because the field
// left behind is usually on a page no longer current.
bool EditorPaneControl::CarryKeysFrom(const QWidget* from)
{
    UberEditField* shown = QuestionTextOf(GetQuestionEditor());
    if (!from || !shown || from == shown)
        return false;
    for (QuestionEditor* page : std::as_const(mQuestionEditors)) {
        if (UberEditField* text = QuestionTextOf(page); text && text == from) {
            const QTextCursor caret = text->textCursor();
            GiveKeysAt(shown, caret.anchor(), caret.position());
            return true;
        }
    }
    return false;
}

UberEditField* EditorPaneControl::GetFieldWithMinorIndex(int minorIndex)
{
    QuestionEditor* editor = GetQuestionEditor();
    return editor ? editor->GetFieldWithMinorIndex(minorIndex) : nullptr;
}

QLineEdit* EditorPaneControl::GetCellEditorWithMinorIndex(int minorIndex)
{
    // The cast gives null for a page of another kind and for no page at all, so only the multiple
    // choice page has cell editors to offer.
    auto* choices = dynamic_cast<MultipleChoiceEditor*>(GetQuestionEditor());
    return choices ? choices->GetCellEditorWithMinorIndex(minorIndex) : nullptr;
}

UberEditListener* EditorPaneControl::GetFontStrip()
{
    return mFontPane;
}

// Both pages are told, shown or not, so that a later switch to either finds the setting already
// made.
void EditorPaneControl::ShowHideExplanations(bool show)
{
    mMultipleChoiceEditorPane->ShowHideExplanations(show);
    mTrueFalseEditorPane->ShowHideExplanations(show);
    mEditorPanel->currentWidget()->update();
}

void EditorPaneControl::Event_EnableMenuItems()
{
    for (QAction* item : {ConvertToMultipleChoice(), ConvertToFillInBlank(), ConvertToShortAnswer(), ConvertToTrueFalse(),
                          ConvertToCloze(), ConvertToEssay(), ConvertToTitleText()})
        item->setEnabled(true);
    // The blank, true or false and cloze pages, the same three that
    // _EditToggleCorrectAnswer_Action handles; the two lists must agree, or the command would be
    // enabled and do nothing.
    const int page = mEditorPanel->currentIndex();
    if (page == 1 || page == 3 || page == 4)
        EditToggleCorrectAnswer()->setEnabled(true);
    emit EnableMenuItems();
}

// Sets the row without suppression, so EditorSwitcher_Change runs as for a pick by hand and makes
// the action. The answer is true even when nothing changed.
bool EditorPaneControl::ConvertTo(AnswerType type)
{
    const auto it = mAnsType2PopupIdx.constFind(type);
    // A pick of the row shown changes nothing, as in the pop-up itself.
    if (it == mAnsType2PopupIdx.constEnd() || *it == mEditorSwitcher->currentIndex())
        return true;
    mEditorSwitcher->setCurrentIndex(*it);
    return true;
}

bool EditorPaneControl::_ConvertToMultipleChoice_Action() { return ConvertTo(AnswerType::Multiple); }
bool EditorPaneControl::_ConvertToShortAnswer_Action() { return ConvertTo(AnswerType::Short); }
bool EditorPaneControl::_ConvertToCloze_Action() { return ConvertTo(AnswerType::Cloze); }
bool EditorPaneControl::_ConvertToTitleText_Action() { return ConvertTo(AnswerType::TitleText); }
bool EditorPaneControl::_ConvertToFillInBlank_Action() { return ConvertTo(AnswerType::FillIn); }
bool EditorPaneControl::_ConvertToTrueFalse_Action() { return ConvertTo(AnswerType::TrueFalse); }
bool EditorPaneControl::_ConvertToEssay_Action() { return ConvertTo(AnswerType::Essay); }

// On the two blank pages this pushes the page's own toggle, so the command and the button cannot
// differ. On the true or false page it moves the mark between two radio buttons.
bool EditorPaneControl::_EditToggleCorrectAnswer_Action()
{
    switch (mEditorPanel->currentIndex()) {
    case 1:
        mFillInBlankEditorPane->ToggleClozeAnswerButton()->Push();
        break;
    case 4:
        mClozeEditorPane->ToggleClozeAnswerButton()->Push();
        break;
    case 3:
        // With neither button checked the first one is chosen; with the first checked, the second.
        // So repeated commands alternate between them.
        if (!mTrueFalseEditorPane->TrueFalseChoiceRadio(0)->isChecked())
            mTrueFalseEditorPane->TrueFalseChoiceRadio(0)->setChecked(true);
        else
            mTrueFalseEditorPane->TrueFalseChoiceRadio(1)->setChecked(true);
        break;
    default:
        break;
    }
    return true;
}

// The essay and title pages are two instances of one class; the essay gets its own label and the
// grading control, which the title page hides.
void EditorPaneControl::EssayEditorPane_Open()
{
    mEssayEditorPane->TextEditorLabel()->setText(u"Question"_s);
    mEssayEditorPane->ShowHowGraded(true);
}

void EditorPaneControl::TextEditorPane_Open()
{
    mTextEditorPane->ShowHowGraded(false);
}

// Picture and PDF data are accepted without asking the window. Files need it, because it names the
// supported formats; one matching local file among several is enough, and web addresses are passed
// over.
bool EditorPaneControl::AcceptsDrag(const QMimeData* item) const
{
    if (!item)
        return false;
    if (item->hasImage() || item->hasFormat(u"application/pdf"_s))
        return true;
    EditorHost* window = GetEditorHost(this);
    if (!window || !item->hasUrls())
        return false;
    const QStringList patterns = FileType::Patterns(window->GetSupportedMultiMediaFormatNames());
    for (const QUrl& url : item->urls()) {
        // Only the file's name is compared, not its folders: with a pattern *.png,
        // /pictures/cell.png is matched as cell.png.
        if (url.isLocalFile() && QDir::match(patterns, QFileInfo(url.toLocalFile()).fileName()))
            return true;
    }
    return false;
}

bool EditorPaneControl::AcceptAsCopy(QDropEvent* event) const
{
    if (!event->possibleActions().testFlag(Qt::CopyAction) || !AcceptsDrag(event->mimeData()))
        return false;
    // The action is set to Copy and then accepted with accept(), because acceptProposedAction()
    // would bring back the source's proposal, which may be Move.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

// Enter, move and drop each have to give the same answer, so all three go through AcceptAsCopy.
void EditorPaneControl::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptAsCopy(event);
}

void EditorPaneControl::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptAsCopy(event);
}

void EditorPaneControl::dropEvent(QDropEvent* event)
{
    EditorHost* window = GetEditorHost(this);
    // The window is tested first, because picture data passes AcceptsDrag even without one, and a
    // drop should not be accepted with nowhere to put it. The data is used at once, while the drop
    // event that carries it is still being handled.
    if (window && AcceptAsCopy(event))
        window->PasteMultiMediaFromDrag(event->mimeData());
}
