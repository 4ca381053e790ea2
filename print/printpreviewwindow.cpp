#include "print/printpreviewwindow.h"

#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "controls/actioncancelbuttons.h"
#include "controls/anchoring.h"
#include "controls/progressdialog.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "foundation/pagesetup.h"
#include "foundation/printersetup.h"
#include "foundation/systemcalls.h"
#include "html/htmlcanvas.h"
#include "html/paintergraphics.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"
#include "print/editprintpreviewmessage.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QWheelEvent>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Whether the editing notice may still show in this run.
bool sFirst = true;

constexpr int kButtonBarHeight = 50;
constexpr int kScrollBarWidth = 16;
constexpr int kWheelStepPixels = 10;

const char* const kFormatItems[] = {"FormatBold", "FormatItalic", "FormatUnderline", "FormatBigger", "FormatSmaller"};

} // namespace

PrintPreviewWindow::PrintPreviewWindow(MainWindow& window, const QString& html, const QString& scratchFolder,
                                       std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup,
                                       bool preview, NoticeRunner showEditNotice)
    : QDialog(&window)
    , mMainWindow(window)
    , mQuizSettings(window.GetQuiz() ? window.GetQuiz()->mQuizSettings.get() : nullptr)
    , mParentFolder(scratchFolder)
    , mPrinterSetup(std::move(printerSetup))
    , mPageSetup(std::move(pageSetup))
    , mShowEditNotice(std::move(showEditNotice))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(u"Preview"_s);
    CreateControls();
    mQuizField->setPlainText(html);

    if (!Globals::Assert(mPrinterSetup != nullptr,
                         u"Print Preview was called with a nil PrinterSetup.  Margins may be bad."_s))
        mPrinterSetup = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!Globals::Assert(mPageSetup != nullptr, u"Print Preview was called with a nil PageSetup.  Margins may be bad."_s))
        mPageSetup = std::make_shared<PageSetup>(mPrinterSetup->pageLayout());

    SynchronizePrintPreviewCanvas();
    AddMenuHandlers();
    SizeAndCenter();
    mPreviewSwitcher->setCurrentIndex(0);

    ProgressDialog().Finish();
    if (!preview) {
        PrintQuiz();
        close();
        return;
    }
    show();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::CreateControls()
{
    // Laid out at the window's first size; the constructor sizes it to the page after.
    resize(551, 533);
    Anchoring& anchoring = Anchoring::Of(this);
    using E = Anchoring::Edge;

    mPreviewSwitcher = new QStackedWidget(this);
    mPreviewSwitcher->setGeometry(0, -1, 551, 485);
    anchoring.Lock(mPreviewSwitcher, E::Left | E::Top | E::Right | E::Bottom);

    auto* previewPage = new QWidget;
    mPrintPreviewCanvas = new HTMLCanvas(previewPage);
    mPrintPreviewCanvas->setGeometry(0, 0, 535, 484);
    mPrintPreviewCanvas->setFocusPolicy(Qt::NoFocus);
    mPrintPreviewCanvas->mUseBackgroundColor = false;
    mVScroller = new QScrollBar(Qt::Vertical, previewPage);
    mVScroller->setGeometry(535, 0, kScrollBarWidth, 484);
    mVScroller->setRange(0, 100);
    mVScroller->setSingleStep(40);
    mVScroller->setPageStep(20);
    mVScroller->setTracking(true);
    mPreviewSwitcher->addWidget(previewPage);
    previewPage->resize(551, 485);
    Anchoring::Of(previewPage).Lock(mPrintPreviewCanvas, E::Left | E::Top | E::Right | E::Bottom);
    Anchoring::Of(previewPage).Lock(mVScroller, E::Top | E::Right | E::Bottom);

    mQuizField = new QTextEdit;
    mQuizField->setAcceptRichText(false);
    mQuizField->setFont(QFont(u"Courier"_s));
    mQuizField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mQuizField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mQuizField->setTabChangesFocus(true);
    QPalette palette = mQuizField->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    mQuizField->setPalette(palette);
    mPreviewSwitcher->addWidget(mQuizField);

    mPrintCancelButtons = new ActionCancelButtons(this);
    mPrintCancelButtons->setGeometry(251, 483, 300, kButtonBarHeight);
    mPrintCancelButtons->ActionButton()->setText(u"Print"_s);
    anchoring.Lock(mPrintCancelButtons, E::Right | E::Bottom);

    mEditPreview = new QPushButton(u"Edit HTML"_s, this);
    mEditPreview->setGeometry(20, 493, 90, 20);
    mEditPreview->setAutoDefault(false);
    anchoring.Lock(mEditPreview, E::Left | E::Bottom);

    HTMLCanvas* canvas = mPrintPreviewCanvas;
    connect(canvas, &HTMLCanvas::HeightComputed, this, &PrintPreviewWindow::PrintPreviewCanvas_HeightComputed);
    connect(canvas, &HTMLCanvas::PageComplete, this, [this](HTMLRenderer*, HTMLGraphics* g, int page, bool) {
        if (g->IsPrinter()) {
            const QRect printable = mPrinterSetup->pageLayout().paintRectPoints();
            PrintFooter(*g, printable.width(), printable.height(), page);
        } else {
            PrintFooter(*g, mPageSetup->mWidth, mPageSetup->mHeight * (page + 1) - mScrollUnits, page);
        }
    });
    connect(canvas, &HTMLCanvas::HTMLParsingProgressChanged, this,
            [](int position, int length) { ProgressDialog().SetValue(position, length); });
    connect(mVScroller, &QScrollBar::valueChanged, this, &PrintPreviewWindow::VScroller_ValueChanged);
    canvas->installEventFilter(this);
    mVScroller->installEventFilter(this);
    connect(mEditPreview, &QPushButton::clicked, this, &PrintPreviewWindow::EditPreview_Action);
    connect(mPrintCancelButtons, &ActionCancelButtons::ActionButtonPressed, this,
            &PrintPreviewWindow::PrintCancelButtons_ActionButtonPressed);
    connect(mPrintCancelButtons, &ActionCancelButtons::CancelButtonPressed, this, &QWidget::close);
}

void PrintPreviewWindow::AddMenuHandlers()
{
    // No menu bar of its own: the shared Format items' keys reach it through these actions.
    MenuRouter& router = MenuRouter::Instance();
    const std::function<void()> commands[] = {
        [this] { ToggleBold(); }, [this] { ToggleItalic(); }, [this] { ToggleUnderline(); },
        [this] { ChangeTextSize(1); }, [this] { ChangeTextSize(-1); }};
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::fromLatin1(kFormatItems[i]);
        if (QAction* item = MainMenuBar().Item(name))
            addAction(item);
        router.AddMenuHandler(this, MenuLevel::Window, name, [this, command = commands[i]] {
            if (!IsBusy())
                command();
            return true;
        });
    }
    router.SetEnableMenuItems(this, MenuLevel::Window, [this] {
        for (const char* name : kFormatItems) {
            if (QAction* item = MainMenuBar().Item(QString::fromLatin1(name)))
                item->setEnabled(!IsBusy());
        }
    });
}

void PrintPreviewWindow::SizeAndCenter()
{
    const double unitsPerPixel = mPrintPreviewCanvas->UnitsPerPixel();
    const int pageWidth = int(std::ceil(mPageSetup->mWidth / unitsPerPixel));
    const int pageHeight = int(std::ceil(mPageSetup->mHeight / unitsPerPixel));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = pageWidth + kScrollBarWidth;
    const int height = std::min(pageHeight + kButtonBarHeight, available.height() - 20);
    setFixedSize(width, height);
    move(int((available.width() - width) / 2.0) + available.left(),
         int((available.height() - 20 - height) / 2.0) + available.top() + 20);
}

void PrintPreviewWindow::SetBusy(bool busy)
{
    mBusy += busy ? 1 : -1;
    mEditPreview->setEnabled(!IsBusy());
    mPrintCancelButtons->setEnabled(!IsBusy());
}

void PrintPreviewWindow::SynchronizePrintPreviewCanvas()
{
    if (IsBusy())
        return;
    SetBusy(true);
    HTMLCanvas* canvas = mPrintPreviewCanvas;
    canvas->FormatForPrinter();
    canvas->SetHeaderHeight(0);
    canvas->SetFooterHeight(10);
    canvas->SetPageSize(mPageSetup->mWidth, mPageSetup->mHeight);
    canvas->SetHTML(mQuizField->toPlainText(), mParentFolder);
    mScrollUnits = 0;
    SetBusy(false);
}

void PrintPreviewWindow::PrintQuiz()
{
    hide();
    SetBusy(true);
    std::unique_ptr<QPainter> painter = Globals::RegisterNewPrinterGraphics(*mPrinterSetup, &mMainWindow);
    if (painter) {
        const QRect printable = mPrinterSetup->pageLayout().paintRectPoints();
        // The printer draws from its printable area; the page setup's margins are from the paper.
        const int x = mPageSetup->mPageLeft + printable.left();
        const int y = mPageSetup->mPageTop + printable.top();
        {
            PainterGraphics g(*painter);
            mPrintPreviewCanvas->PrintPages(g, x, y, mPageSetup->mWidth, mPageSetup->mHeight);
        }
        Globals::UnRegisterPrinterGraphics(painter.get());
        painter->end();
    }
    SetBusy(false);
}

void PrintPreviewWindow::PrintFooter(HTMLGraphics& g, int width, int bottom, int page)
{
    const QString number = QString::number(page + 1);
    g.SetTextFont(mQuizSettings ? mQuizSettings->GetString(u"DefaultTextFont"_s, QString()) : QString());
    g.SetTextSize(12);
    g.SetBold(false);
    g.SetItalic(false);
    g.SetUnderline(false);
    g.SetForeColor(Qt::black);
    g.DrawString(number, int((width - g.StringWidth(number)) / 2), bottom - 2);
}

void PrintPreviewWindow::PrintPreviewCanvas_HeightComputed(int height)
{
    const double unitsPerPixel = mPrintPreviewCanvas->UnitsPerPixel();
    const int canvasHeight = mPrintPreviewCanvas->height();
    mVScroller->setMaximum(std::max(0, int(std::ceil(height / unitsPerPixel)) - canvasHeight));
    mVScroller->setPageStep(canvasHeight);
}

void PrintPreviewWindow::VScroller_ValueChanged(int value)
{
    if (!isVisible())
        return;
    mScrollUnits = int(std::lround(value * mPrintPreviewCanvas->UnitsPerPixel()));
    mPrintPreviewCanvas->SetScrollPosition(mScrollUnits);
}

void PrintPreviewWindow::HandleMouseWheel(int, int deltaY)
{
    if (deltaY != 0)
        mVScroller->setValue(mVScroller->value() + kWheelStepPixels * deltaY);
}

bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == mPrintPreviewCanvas || watched == mVScroller)) {
        const QPoint notches = static_cast<QWheelEvent*>(event)->angleDelta() / 120;
        // Qt counts a turn away from the user as positive; that scrolls up.
        HandleMouseWheel(-notches.x(), -notches.y());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PrintPreviewWindow::EditPreview_Action()
{
    if (IsBusy())
        return;
    if (mPreviewSwitcher->currentIndex() == 0) {
        if (sFirst && !Prefs::GetBool(u"HideEditPrintPreviewMessage"_s, false)) {
            EditPrintPreviewMessage notice(this);
            if (mShowEditNotice)
                mShowEditNotice(notice);
            else
                notice.exec();
        }
        sFirst = false;
        mPreviewSwitcher->setCurrentIndex(1);
        mEditPreview->setText(u"Preview"_s);
        return;
    }
    SynchronizePrintPreviewCanvas();
    mPreviewSwitcher->setCurrentIndex(0);
    mEditPreview->setText(u"Edit HTML"_s);
}

void PrintPreviewWindow::PrintCancelButtons_ActionButtonPressed()
{
    if (IsBusy())
        return;
    if (mPreviewSwitcher->currentIndex() == 1)
        SynchronizePrintPreviewCanvas();
    PrintQuiz();
    close();
}

void PrintPreviewWindow::closeEvent(QCloseEvent* event)
{
    if (IsBusy()) {
        event->ignore();
        return;
    }
    FolderItemExtensions::DeleteFolderItemIfExists(mParentFolder, 0);
    event->accept();
}

void PrintPreviewWindow::reject()
{
    close();
}

void PrintPreviewWindow::ToggleBold()
{
    mQuizField->setFontWeight(mQuizField->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
}

void PrintPreviewWindow::ToggleItalic()
{
    mQuizField->setFontItalic(!mQuizField->fontItalic());
}

void PrintPreviewWindow::ToggleUnderline()
{
    mQuizField->setFontUnderline(!mQuizField->fontUnderline());
}

void PrintPreviewWindow::ChangeTextSize(int by)
{
    double size = mQuizField->fontPointSize();
    if (size <= 0)
        size = mQuizField->font().pointSizeF();
    // Qt has no text below 1 point.
    mQuizField->setFontPointSize(std::max(1.0, size + by));
}

void PrintPreviewWindow::ResetEditNoticeForTesting()
{
    sFirst = true;
}
